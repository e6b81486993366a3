// One category of the cleaner page: checkbox, icon, title and description, and what the last
// scan found; the game-log card adds its mode chips. A card is made once per category id and
// shows the shared record afresh at every render.
#pragma once

#include "cleaner/clean_category.h"

#include <QVariantAnimation>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace kelbrin {

class BusySpinner;
class ElidedLabel;
class IconCircle;
class IndeterminateBar;
class MainWindowState;
class SelectionBox;

class CleanCategoryCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLookChangeMs = 200;

    CleanCategoryCard(
        MainWindowState &state, std::shared_ptr<CleanCategory> category, QWidget *parent = nullptr);

    const std::shared_ptr<CleanCategory> &category() const { return m_category; }
    // Shows the record and the page's flags; the title and description in `language`.
    void render(const QString &language);

    // How far the look has moved towards busy and towards selected, 0 to 1.
    qreal busyBlend() const { return m_busyBlend; }
    qreal selectedBlend() const { return m_selectedBlend; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isGameLogCard() const;
    void buildModeRow(QLayout *column);
    void blendTo(QVariantAnimation &animation, qreal current, qreal target);
    void applyBlends();
    QColor cardFill() const; // inside the edge, where the icon lies
    void renderModeChips();

    MainWindowState &m_state;
    std::shared_ptr<CleanCategory> m_category;
    SelectionBox *m_check = nullptr;
    IconCircle *m_icon = nullptr;
    ElidedLabel *m_title = nullptr;
    ElidedLabel *m_description = nullptr;
    QWidget *m_busyMark = nullptr;
    QLabel *m_busyText = nullptr;
    QWidget *m_found = nullptr;
    QLabel *m_size = nullptr;
    QLabel *m_files = nullptr;
    QLabel *m_modeLabel = nullptr;
    QPushButton *m_normalChip = nullptr;
    QPushButton *m_advancedChip = nullptr;
    IndeterminateBar *m_bar = nullptr;
    QVariantAnimation m_busyAnimation;
    QVariantAnimation m_selectedAnimation;
    qreal m_busyBlend = 0.0;
    qreal m_selectedBlend = 0.0;
    bool m_rendered = false;
};

} // namespace kelbrin
