/*
 * Makes OK and Cancel buttons owned by the dialog, right-aligned in a new layout the caller must
 * place. Cancel always rejects; OK accepts only with OkClick::Accepts, otherwise the caller
 * connects it.
 */
#include "platform/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace platform {

OkCancelRow okCancelRow(QDialog* dialog, OkClick okClick, const QString& okCaption, const QString& cancelCaption) {
    auto* ok = new QPushButton(okCaption, dialog);
    auto* cancel = new QPushButton(cancelCaption, dialog);
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    if (okClick == OkClick::Accepts) QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {row, ok, cancel};
}

}  // namespace platform
