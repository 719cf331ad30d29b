/*
 * Runs the start-up steps in two stages, skipping a step whose function is empty. The first two
 * run inside the call; the others move into a zero-delay timer tied to `contexto`, and the
 * introduction is decided only when the load's task answers.
 */
#include "Aplicacao/Arranque.h"

#include "Base/Fases.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace Arranque {

namespace {

    void chamar(const std::function<void()>& passo)
    {
        if (passo)
            passo();
    }

} // namespace

void executar(Passos passos, QObject* contexto)
{
    chamar(passos.aplicarAparencia);
    chamar(passos.instalarBandeja);

    QPointer<QObject> vivo(contexto);
    QTimer::singleShot(0, contexto, [passos = std::move(passos), vivo] {
        Fases::marcar("arranque");
        chamar(passos.iniciarAtualizacao);
        chamar(passos.iniciarBloqueio);
        chamar(passos.iniciarCentral);
        chamar(passos.ligarDesconexao);
        chamar(passos.ligarPerfil);
        Fases::marcar("arranque.servicos");
        if (!passos.carregar)
            return;
        // The result is not read, so a failed load leads here too. An empty introducaoConcluida
        // counts as not completed, and the introduction shows.
        passos.carregar().entao(vivo, [passos](const Resultado<Vazio, Interrompida>&) {
            const bool concluida = passos.introducaoConcluida && passos.introducaoConcluida();
            if (!concluida)
                chamar(passos.mostrarIntroducao);
        });
        Fases::marcar("arranque.carga");
    });
}

} // namespace Arranque
