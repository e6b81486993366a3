// The cleaner page (page 2 of the main window): the header with the two Windows tools and the
// scan button, the summary panel, and one card per cleaner category. Everything it shows
// lives in the main window state; render() shows it again.
#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kelbrin {

class CleanCategoryCard;
class CleanSummaryPanel;
class ElidedLabel;
class IconTextButton;
class MainWindowState;

class CleanerPage : public QWidget
{
    Q_OBJECT
public:
    explicit CleanerPage(MainWindowState &state, QWidget *parent = nullptr);

    void render();

    // The card of a category id; null when there is none.
    CleanCategoryCard *card(const QString &id) const { return m_cards.value(id); }
    CleanSummaryPanel *summary() const { return m_summary; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLayout *buildHeader();
    QWidget *buildCategoryPanel();
    void renderHeader();
    void renderCards(const QString &language);

    MainWindowState &m_state;
    ElidedLabel *m_title = nullptr;
    ElidedLabel *m_subtitle = nullptr;
    IconTextButton *m_storageSense = nullptr;
    IconTextButton *m_diskCleanup = nullptr;
    IconTextButton *m_scan = nullptr;
    CleanSummaryPanel *m_summary = nullptr;
    QLabel *m_categoryHeading = nullptr;
    QWidget *m_scanningMark = nullptr;
    QLabel *m_scanningText = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    QHash<QString, CleanCategoryCard *> m_cards; // by category id
};

} // namespace kelbrin
