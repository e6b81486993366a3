// The home page's tool tiles: the terminal and five system tools opened through cmd.
#pragma once

#include "texts/ui_texts.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

namespace kelbrin {

class ProcessRunner;

struct HomeToolTile {
    QString icon;
    TextKey titleKey;
    TextKey descKey;
    QStringList cmdArguments; // what cmd runs; empty for the terminal tile
};

// The six tiles in grid order, the terminal first.
QList<HomeToolTile> homeToolTiles();

// Runs cmd (by its absolute path) with the arguments and does not look at the outcome.
QCoro::Task<> openSystemTool(ProcessRunner &runner, QStringList cmdArguments);

} // namespace kelbrin
