// The terminal's output log: a list of entries shown joined by line feeds. It keeps the last
// kMaxLines lines (and at most kMaxChars characters), dropping the oldest lines first, so a
// command that prints without end cannot grow it without bound. Views follow it by position:
// every character ever appended has one, and the dropped ones are counted.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelbrin {

class TerminalLog
{
public:
    static constexpr int kMaxLines = 10000;
    static constexpr qsizetype kMaxChars = 1000000;
    // The line over the log once older lines are gone; English in every language, as the log.
    static inline const QString kDroppedNotice = QStringLiteral(
        "Older output was dropped: the log keeps the last 10,000 lines and 1,000,000 characters.");

    const QStringList &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // The entries joined by "\n", as the output view shows them.
    QString text() const;
    int lineCount() const;

    // Adds one entry (it may hold line breaks of its own).
    void append(const QString &entry);
    // Adds text to the end of the last entry (a new entry when there is none).
    void extendLast(const QString &text);
    // Puts an entry in front of the last one (which may still grow); a new generation
    // starts, as text before the end changed.
    void insertBeforeLast(const QString &entry);
    // Removes every entry; a new generation starts.
    void clear();

    // Changes each time text other than the end changes (the log is cleared, an entry goes in
    // front of the last one): views show the log anew, and positions start again from 0.
    int generation() const { return m_generation; }
    // Whether lines were dropped from the front since the last clear.
    bool hasDropped() const { return m_hasDropped; }
    // Characters of the joined text dropped from the front since the last clear.
    qint64 droppedChars() const { return m_dropped; }
    // Position after the last character: the dropped characters plus the joined length.
    qint64 endPosition() const { return m_dropped + m_chars; }
    // The joined text from `position` (not before droppedChars()) to the end.
    QString textFrom(qint64 position) const;
    // The joined text between two positions, both clamped to what the log holds.
    QString textBetween(qint64 from, qint64 to) const;

private:
    void trim();
    void dropFront(qsizetype chars, int lineBreaks);

    QStringList m_entries;
    QList<int> m_breaks; // line feeds inside each entry
    qsizetype m_chars = 0; // length of the joined text
    int m_lineBreaks = 0; // line feeds in the joined text
    qint64 m_dropped = 0;
    bool m_hasDropped = false;
    int m_generation = 0;
};

} // namespace kelbrin
