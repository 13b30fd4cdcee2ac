/*
 * Shows the text of gpsHelpText in a window of fixed size; the fixed-width font keeps its padded
 * columns in line, and the text can be selected with the mouse for copying.
 */
#include "tracks/frmGPSHelp.h"

#include "tracks/TrackWindows.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

frmGPSHelp::frmGPSHelp() : Form(QStringLiteral("frmGPSHelp"), NoSlot)
{
    setCaption(QStringLiteral("Help for Garmin GPS"));
    lblGPSHelp = new QLabel(gpsHelpText(), this);
    lblGPSHelp->setObjectName(QStringLiteral("lblGPSHelp"));
    lblGPSHelp->setFont(QFont(QStringLiteral("Monospace")));
    lblGPSHelp->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblGPSHelp);
    setFixedSizeTwips(5400, 5400);
}

} // namespace orvane
