// The recommendations dialog: the pending recommendations as a check list with a counter,
// select-all, and the three actions (cancel, apply the selection, apply everything).
#pragma once

#include "state/recommendation.h"

#include <QFrame>
#include <QPointer>
#include <QSet>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kelbrin {

class MainWindowState;
class ModalOverlay;
class ClampedLabel;

class RecommendationDialog : public QFrame
{
    Q_OBJECT
public:
    // The list is fixed while the dialog is open; every item starts ticked.
    RecommendationDialog(
        MainWindowState *state, RecommendationList list, QWidget *parent = nullptr);

    const RecommendationList &recommendations() const { return m_list; }
    const QSet<QString> &selectedKeys() const { return m_selected; }
    // The ticked recommendations in list order.
    RecommendationList selection() const;

    void toggleAllRecommendations();
    void toggleRecommendationKey(const QString &key, bool ticked);

    QLabel *counter() const { return m_counter; }
    QToolButton *selectAllToggle() const { return m_toggleAll; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *applySelectedButton() const { return m_applySelected; }
    QPushButton *applyAllButton() const { return m_applyAll; }
    QList<QCheckBox *> checkBoxes() const { return m_checks; }

private:
    // Brings every text and tick up to date, in the current language.
    void render();
    QWidget *buildRecommendationTile(const Recommendation &recommendation);

    QPointer<MainWindowState> m_state;
    RecommendationList m_list;
    QSet<QString> m_selected;
    QLabel *m_title;
    QLabel *m_description;
    QLabel *m_counter;
    QToolButton *m_toggleAll;
    QList<QCheckBox *> m_checks;
    QList<ClampedLabel *> m_titles;
    QList<ClampedLabel *> m_descriptions;
    QPushButton *m_cancel;
    QPushButton *m_applySelected;
    QPushButton *m_applyAll;
};

// Builds the list; when nothing is pending shows the toast that says so, else opens the dialog
// over the window of `context` and returns at once.
ModalOverlay *showRecommendationDialog(MainWindowState &state, QWidget *context);

} // namespace kelbrin
