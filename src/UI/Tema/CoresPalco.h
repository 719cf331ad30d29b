#pragma once

#include <QColor>

// The fixed colours of the pieces placed on the page header stage and of
// the net-worth evolution chart. Like the stage itself they are the same in
// both appearances.
namespace CoresPalco {

QColor seloGanho(); // the change badge's capsule on a gain: #3DDC84 at alfa 41
QColor seloPerda(); // on a loss: #FF6B6B at alfa 41
QColor seloNeutro(); // otherwise: white at alfa 36
QColor botao(bool pressionado); // the stage button's capsule: white at alfa 56 pressed, else 31
QColor bordaBotao(); // its line: white at alfa 41
QColor veu(); // the evolution chart's area, at its top: #12B8EE at alfa 61
QColor pontaDaFita(); // the evolution line's end point: #72E37A
// The growth-origin bar of the Net worth stage: the registered value (white
// at alfa 82), the net contributions (#5AB8FF) and its track (white at alfa 20).
QColor origemCadastro();
QColor origemAportes();
QColor origemTrilho();

} // namespace CoresPalco
