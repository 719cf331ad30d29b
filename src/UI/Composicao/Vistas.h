#pragma once

#include "Base/Relogio.h"
#include "Enderecos/DovaAbridor.h"
#include "Janela/ServicosJanela.h"

#include <functional>

class CacheSeries;
class Exportacao;
class FeedNoticias;
class PatrimonioDados;
class PerguntaSalvar;

// What the pages, sheets and the inspector are built from: the window's
// shared objects and the application's others they read. Every pointer may
// be null in a test that does not need it; a view that needs a missing one
// is not built (its slot then stays blank).
struct ServicosVistas {
    CarteiraStore& store;
    NavegacaoJanela& navegacao;
    Preferencias& preferencias;
    Bloqueio& bloqueio;
    Padroes& padroes;
    const AjustesDesktop& desktop;
    Relogio relogio;
    PatrimonioDados* patrimonio = nullptr;
    CacheSeries* series = nullptr;
    FeedNoticias* feed = nullptr;
    PerguntaSalvar* perguntaSalvar = nullptr;
    Exportacao* exportacao = nullptr;
    // Opens web links (articles); the desktop's opener when empty.
    DovaAbridor abrir;
    // Opens the settings on their Notifications tab (the Alerts page's panel).
    std::function<void()> abrirAjustesNotificacoes;
};

// The window's builders of every page, sheet and the inspector column. The
// objects in `servicos` must outlive every view built.
ServicosJanela::Fabricas fabricasVistas(ServicosVistas servicos);
