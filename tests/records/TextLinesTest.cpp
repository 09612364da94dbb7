// The one line splitter of printing and exports.
#include "records/TextLines.h"
#include "tests/common/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLines, SplitsAtEveryKindOfBreakAndEndsAtNul) {
    const struct {
        QString text;
        // CR, LF and CRLF each end a line, so LF followed by CR makes an empty line between them.
        // A final break adds no empty line, and a NUL ends the text, with everything after it
        // ignored.
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb\nc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\r\n\r\n"), {QString(), QString()}},
        {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QString::fromUtf16(u"a\nb\0c\nd", 7), {QStringLiteral("a"), QStringLiteral("b")}},
        {QString::fromUtf16(u"\0a", 2), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(records::splitLines(c.text), c.lines);
    }
}

TEST(TextLines, BytesSplitAsTextsAndJoinWithCrLf) {
    // Bytes split by the same rules. The lone CR after the first CRLF gives an empty line, and so
    // do the LF and the CR that follow the second LF. High bytes pass unchanged.
    const QByteArray bytes("\xcf\xf0\xe8\r\n\r\x80\n\n\r\xff", 11);
    const QList<QByteArray> lines = records::splitLines(bytes);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QByteArray("\xcf\xf0\xe8"));
    EXPECT_EQ(lines[1], QByteArray());
    EXPECT_EQ(lines[2], QByteArray("\x80"));
    EXPECT_EQ(lines[3], QByteArray());
    EXPECT_EQ(lines[4], QByteArray());
    EXPECT_EQ(lines[5], QByteArray("\xff"));
    // Joining puts CRLF after every line, the last and the empty ones included, so {"a", ""} ends
    // in two CRLFs.
    EXPECT_EQ(records::joinLinesCrLf(lines), QByteArray("\xcf\xf0\xe8\r\n\r\n\x80\r\n\r\n\r\n\xff\r\n"));
    EXPECT_EQ(records::joinLinesCrLf(QStringList{QStringLiteral("a"), QString()}),
              QStringLiteral("a\r\n\r\n"));
}

} // namespace
