// What the terminal does with a child's output bytes before they reach the log.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace kelbrin {

// Decodes one stream piece by piece in the system code page (a character split between two
// reads included) and makes every line end "\n": "\r\n" and a lone "\r" alike.
class OutputDecoder
{
public:
    QString decode(QByteArrayView bytes);
    // The end of the stream: a "\r" held back at the end of the last piece.
    QString finish();
    // The next piece does not continue the previous one (its front was dropped).
    void restart();

private:
    QStringDecoder m_decoder { QStringDecoder::System };
    bool m_heldCarriageReturn = false;
};

// Breaks every line longer than kMaxLineChars into pieces of that length, so that no line of
// the log takes long to lay out. Works piece by piece on one stream whose lines end "\n".
class LongLineSplitter
{
public:
    static constexpr qsizetype kMaxLineChars = 4000;

    QString split(const QString &text);
    bool atLineStart() const { return m_column == 0; }
    // Whether any line was broken since the splitter was made.
    bool hasSplit() const { return m_hasSplit; }

private:
    qsizetype m_column = 0; // characters of the current line so far
    bool m_hasSplit = false;
};

enum class TailCut { None, AtLineStart, InsideLine };

// Keeps only the tail of `bytes` that holds at most `maxLineBreaks` line feeds and about
// `maxBytes` bytes, cut at the start of a line where there is one; says where it cut. A line
// feed is never part of a multi-byte character in the code pages Windows uses, so the cut
// never splits one.
TailCut keepTail(QByteArray &bytes, int maxLineBreaks, qsizetype maxBytes);
// The same for text.
TailCut keepTail(QString &text, int maxLineBreaks, qsizetype maxChars);

} // namespace kelbrin
