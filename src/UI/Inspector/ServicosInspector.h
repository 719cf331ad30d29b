#pragma once

#include "Enderecos/DovaAbridor.h"

#include <functional>

class CacheSeries;
class CarteiraStore;
class FeedNoticias;
class NavegacaoJanela;
class Padroes;
class PatrimonioDados;
class Preferencias;
class QWidget;

// The panels other pages own, shown by the column when their page has
// nothing selected. An empty builder leaves the column blank there.
struct PaineisPaginas {
    std::function<QWidget*(QWidget* pai)> resumo; // the Overview page's
    std::function<QWidget*(QWidget* pai)> patrimonio; // the Net worth page's
    std::function<QWidget*(QWidget* pai)> avisos; // the Alerts page's
};

// What the inspector column and its panels are built from. The objects must
// outlive the column; a null pointer leaves out what needs it (no series
// cache: no price chart; no net-worth data: no month figures or returns; no
// news feed: "See all news" only clears the selection).
struct ServicosInspector {
    CarteiraStore& store;
    NavegacaoJanela& navegacao;
    Preferencias& preferencias;
    // The chart's period and comparison, the assets kept after a possible split.
    Padroes& padroes;
    CacheSeries* series = nullptr;
    PatrimonioDados* patrimonio = nullptr;
    FeedNoticias* feed = nullptr;
    // Opens article links; the desktop's opener when empty.
    DovaAbridor abrir;
    PaineisPaginas paineis;
};
