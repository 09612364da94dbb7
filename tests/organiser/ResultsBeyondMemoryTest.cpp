// Results that memory cannot hold: the search, the phone lookup and the cleaning scans say that
// they could not be made, under their own handlers, and show none of them. No group is taken for
// unreadable for it, as it was when the group reader took such a failure for its own.
#include "tests/organiser/FailingAllocations.h"
#include "tests/organiser/SearchFixture.h"

#include "records/FileRead.h"

using namespace testing_support;

namespace {

class ResultsBeyondMemory : public SearchTest {
protected:
    // Found by every command below, each many times over: more rows than fit in what a failing
    // allocation leaves their list.
    void writeManyFound() {
        QList<records::TPeopleRecord> many;
        for (int n = 0; n < 600; ++n)
            many << person(QStringLiteral("Двойник"), QString::number(100 + n),
                           [](records::TPeopleRecord& rec) {
                               records::setShortText(rec.House_Telephon, QStringLiteral("555-12-34"));
                               records::setCommentText(rec, QStringLiteral("FILE:нет.jpg"));
                           });
        writeRaw(QStringLiteral("Старое"), many);
    }

    QString errorLog() const { return records::fromCp1251(folder_.read(QStringLiteral("Error.log"))); }
};

TEST_F(ResultsBeyondMemory, ACommandWhoseRowsCannotBeHadSaysSoAndShowsNone) {
    // Enough for everything but a list of some hundred rows.
    constexpr std::size_t kFailingFrom = 64 * 1024;
    struct Case {
        const char* proc;
        std::function<void()> prepare;
        std::function<void()> act;
        std::function<int()> rowsShown;
    };
    organiser::search::TForm7* search = nullptr;
    organiser::search::TForm14* lookup = nullptr;
    const Case cases[] = {
        {"Button2Click",
         [&] {
             search = &form7();
             setCriterion(*search, "NameId", QStringLiteral("Двойник"));
         },
         [&] { search->Button2Click(); }, [&] { return search->ListView1()->topLevelItemCount(); }},
        {"Button1Click",
         [&] {
             form().N108Click();
             lookup = form().findChild<organiser::search::TForm14*>(QStringLiteral("Form14"));
             ASSERT_NE(lookup, nullptr);
             lookup->Edit1()->setText(QStringLiteral("5551234"));
         },
         [&] { lookup->Button1Click(); }, [&] { return lookup->ListView1()->topLevelItemCount(); }},
        {"N64Click", [] {}, [&] { form().N64Click(); },
         [&] {
             return foundWindows().isEmpty() ? 0 : foundWindows().last()->ListView1()->topLevelItemCount();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proc);
        writeManyFound();
        QFile::remove(folder_.file(QStringLiteral("Error.log")));
        dialogs_.clearPrompts();
        start();
        c.prepare();
        {
            const FailingAllocations failing(kFailingFrom);
            c.act();
        }
        EXPECT_EQ(errorTexts(), QStringList{records::notEnoughMemory()});
        EXPECT_TRUE(errorLog().contains(QStringLiteral("Proc Name  : ") + QLatin1String(c.proc)));
        EXPECT_EQ(c.rowsShown(), 0);
        EXPECT_EQ(messages(), QStringList{records::notEnoughMemory()}) << "and no other box";

        // With the memory there, the same command shows every row.
        dialogs_.clearPrompts();
        c.act();
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(c.rowsShown(), 600);
        closeForm();
    }
}

} // namespace
