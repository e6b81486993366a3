#pragma once

#include "ui/controls/cached_background.h"

#include <QAbstractButton>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class QLabel;

namespace kelbrin {

// One entry of the side navigation: icon and label, a dark purple background while selected
// (the background fades over 150 ms).
class NavItem : public QAbstractButton
{
    Q_OBJECT
public:
    NavItem(int index, QString iconName, QWidget *parent = nullptr);
    int index() const { return m_index; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override { return { 176, 42 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFace(QPainter &painter, double fade) const; // background and icon, no label

    int m_index;
    QString m_iconName;
    QFont m_iconFont;
    bool m_selected = false;
    QVariantAnimation m_fade; // 0: no background, 1: selected background
};

struct SideNavActions {
    std::function<void(int index)> selectPage;
    std::function<void()> openSettings;
    std::function<void()> openGuide;
    std::function<void()> openCommunity;
};

// The side navigation: the overall score header, the five page entries and the settings,
// help and community buttons.
class SideNav : public CachedWidget
{
    Q_OBJECT
public:
    SideNav(SideNavActions actions, QWidget *parent = nullptr);
    void render(int pageIndex, int storedOverallScore);
    NavItem *item(int index) const { return m_items.value(index); }

private:
    SideNavActions m_actions;
    QList<NavItem *> m_items;
    QLabel *m_statusCaption = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_scoreCaption = nullptr;
    QLabel *m_scoreNumber = nullptr;
    QLabel *m_pointsLabel = nullptr;
};

} // namespace kelbrin
