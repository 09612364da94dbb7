// Pictures of the detail view for a person, a picture record and a text record, for looking at the layout.
// Runs only when VELMORA_SCREENS_DIR names the folder to save them in.
#include "organiser/detail/RecordDetailView.h"
#include "records/DateTime.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using records::setShortText;

TEST(DetailScreens, PersonAndPictureRecords) {
    // An empty or unset variable skips the test, so normal runs save nothing.
    const QString folder = qEnvironmentVariable("VELMORA_SCREENS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENS_DIR is not set";
    // mkpath also creates missing parent folders; its result is not checked, and a failed save
    // shows up in the later EXPECTs.
    QDir().mkpath(folder);
    // A fixed "now", so anything the view works out from the current time looks the same on each
    // run; it is reset at the end.
    records::FixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    records::setClock(&clock);

    organiser::RecordDetailView view;
    // A fixed size, so pictures from different runs can be laid side by side.
    view.resize(600, 540);
    view.show();
    // The view has to be exposed before grab() can render its real layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // Begins from emptyRecord() so every field left unset holds its empty value; only the fields
    // the pictures should show are filled.
    records::TPeopleRecord person = records::emptyRecord();
    person.RecordKind = records::rkPerson;
    setShortText(person.Surname, QStringLiteral("Петрова"));
    setShortText(person.name, QStringLiteral("Анна"));
    setShortText(person.Patronymic, QStringLiteral("Сергеевна"));
    setShortText(person.Nick, QStringLiteral("Аня"));
    setShortText(person.Maiden_name, QStringLiteral("Иванова"));
    setShortText(person.Coherent_phrase, QStringLiteral("коллега по институту"));
    setShortText(person.sex, QStringLiteral("Женский"));
    person.Birthday = records::toTDateTime(QDate(1985, 3, 5));
    setShortText(person.E_mail, QStringLiteral("anna@example.ru"));
    setShortText(person.House_Telephon, QStringLiteral("(495)123-45-67"));
    // Set to 1 together with the Suprug name and date, so the record carries all three.
    person.SuprugOk = 1;
    setShortText(person.Suprug, QStringLiteral("Пётр"));
    person.SuprugDate = records::toTDateTime(QDate(2010, 6, 19));
    // The children are separated by CRLF, the line break the record texts use elsewhere in these
    // tests.
    setShortText(person.childrens, QStringLiteral("Маша\r\nСаша"));
    view.ShowRecord(person);
    // The short wait lets pending layout and paint events run before the grab.
    QTest::qWait(50);
    EXPECT_TRUE(view.grab().save(folder + QStringLiteral("/detail-person.png")));
    // Index 4 switches to the fifth page of the tab widget, saved as the second person picture.
    view.pageControl()->setCurrentIndex(4);
    QTest::qWait(50);
    EXPECT_TRUE(view.grab().save(folder + QStringLiteral("/detail-person-personal.png")));

    // The temporary folder and its JPEG are removed when the test ends, after the picture record
    // has been grabbed.
    QTemporaryDir dir;
    // A 320×200 gradient with a white circle; the picture only needs to be recognisable in the
    // screenshot.
    QImage picture(320, 200, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 320, 200);
    gradient.setColorAt(0, QColor(40, 90, 200));
    gradient.setColorAt(1, QColor(240, 200, 60));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawEllipse(QPoint(160, 100), 60, 60);
    // The painter is ended before the save, so all drawing is finished in the image.
    painter.end();
    // A non-ASCII file name, so the path given to the view is not plain ASCII.
    const QString photo = dir.filePath(QStringLiteral("Дача.jpg"));
    ASSERT_TRUE(picture.save(photo, "JPEG"));

    records::TPeopleRecord pictureRecord = records::emptyRecord();
    pictureRecord.RecordKind = records::rkPicture;
    setShortText(pictureRecord.Surname, QStringLiteral("Дача"));
    // The "FILE:" prefix followed by a path makes the comment refer to the photo just saved.
    records::setCommentText(pictureRecord, QStringLiteral("FILE:") + photo);
    view.ShowRecord(pictureRecord);
    QTest::qWait(50);
    EXPECT_TRUE(view.grab().save(folder + QStringLiteral("/detail-picture.png")));

    records::TPeopleRecord note = records::emptyRecord();
    note.RecordKind = records::rkText;
    // A text record whose comment has two lines, the second holding link-like text.
    records::setCommentText(note, QStringLiteral("Купить саженцы для дачи.\r\nКаталог: www.example.ru/sad, "
                                                 "вопросы на mailto:sad@example.ru"));
    view.ShowRecord(note);
    QTest::qWait(50);
    EXPECT_TRUE(view.grab().save(folder + QStringLiteral("/detail-text.png")));
    // Restores the real clock; this step is not reached if an ASSERT above stops the test.
    records::setClock(nullptr);
}

} // namespace
