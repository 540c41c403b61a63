#pragma once
// The file dialogs' filters, from the "description|patterns|description|patterns|..." form the program
// keeps them in.
#include <QString>
#include <QStringList>

namespace plotra {

// One filter per pair: the description without the patterns it may already show in brackets, then
// every pattern in upper and lower case (file names here are compared with case), e.g.
// "GEF (*.GEF)|*.GEF" gives "GEF (*.GEF *.gef)".
QStringList fileDialogFilters(const QString& pairs);

}  // namespace plotra
