/*
 * Builds a vertically scrolling page as two nested layouts: an outer one for the margins and
 * closing stretch, an inner one for the pieces.
 */
#include "Componentes/RolagemPagina.h"

#include <QVBoxLayout>

RolagemPagina::RolagemPagina(int espaco, QWidget* pai) : QScrollArea(pai)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_coluna = new QWidget;
    m_coluna->setAutoFillBackground(false);
    auto* externo = new QVBoxLayout(m_coluna);
    externo->setContentsMargins(28, 24, 28, 24);
    externo->setSpacing(0);
    m_conteudo = new QVBoxLayout;
    m_conteudo->setSpacing(espaco);
    externo->addLayout(m_conteudo);
    externo->addStretch(1);
    // The scroll area takes ownership of the parentless column here, once its layout is in place.
    setWidget(m_coluna);
}
