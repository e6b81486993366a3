// The cleaner page's summary: the ring with what the selected categories hold, their file
// count, select all and deselect all, and the clean button.
#pragma once

#include "ui/controls/cached_background.h"

class QLabel;
class QPushButton;

namespace kelbrin {

class IconTextButton;
class MainWindowState;
class PaintBox;

class CleanSummaryPanel : public CachedFrame
{
    Q_OBJECT
public:
    // The ring is drawn in this size.
    static constexpr int kRingSize = 110;

    explicit CleanSummaryPanel(MainWindowState &state, QWidget *parent = nullptr);
    void render();

    // The ring's filled share: 0 before a scan or with nothing selected, else 0.9.
    qreal ringValue() const { return m_ringValue; }

private:
    MainWindowState &m_state;
    QLabel *m_heading = nullptr;
    PaintBox *m_ring = nullptr;
    QLabel *m_ringSize = nullptr;
    QLabel *m_ringCaption = nullptr;
    QLabel *m_filesLabel = nullptr;
    QLabel *m_filesValue = nullptr;
    IconTextButton *m_selectAll = nullptr;
    IconTextButton *m_deselectAll = nullptr;
    IconTextButton *m_clean = nullptr;
    qreal m_ringValue = -1.0;
};

} // namespace kelbrin
