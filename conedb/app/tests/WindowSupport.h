#pragma once
// Shared by the window tests: a session on a fresh copy of the empty database, with no memory cone
// on any port, its printing loaded.
#include "Support.h"
#include "pelmora/widgets/Session.h"

#include <QAbstractItemView>

namespace pelmora::testing {

class NoConeLink : public MemoryConeLink {
public:
    std::optional<int> findCone() override { return std::nullopt; }
    bool synchronize(int) override { return false; }
    int64_t clockDifference() const override { return 0; }
};

// Types a value into a cell of a grid, as the cell's editor hands it on when the edit is posted; whether
// the grid took it.
inline bool typeIntoCell(QAbstractItemView& grid, int row, int column, const QString& text) {
    return grid.model()->setData(grid.model()->index(row, column), text);
}

class SessionFixture : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        session.databasePath = path;
        ASSERT_TRUE(session.db.open(path)) << session.db.lastError().toStdString();
        QString error;
        ASSERT_TRUE(session.printing.load(&error)) << error.toStdString();
        session.link = &link;
    }
    void TearDown() override {
        session.db.close();
        DatabaseFixture::TearDown();
    }
    int addCone(const QString& name, const QString& type = QStringLiteral("10")) {
        const auto id = session.db.addCone(sampleCone(name, 12, type));
        EXPECT_TRUE(id);
        return id.value_or(-1);
    }

    Session session;
    NoConeLink link;
};

}  // namespace pelmora::testing
