#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Small pieces the Dividends page's cards share.
namespace ApoioProventos {

// "—": a figure that cannot be formed.
QString travessao();

// A plain-text label in the secondary text colour.
QLabel* rotuloSecundario(const QString& texto, const QFont& fonte, QWidget* pai);

// A card title in `tituloCartao`, read as a heading.
QLabel* titulo(const QString& texto, QWidget* pai);

} // namespace ApoioProventos
