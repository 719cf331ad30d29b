#include "Aplicacao/Arranque.h"

#include "Base/Padroes.h"
#include "Janela/NavegacaoJanela.h"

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
        chamar(passos.iniciarAtualizacao);
        chamar(passos.iniciarBloqueio);
        chamar(passos.ligarAvisos);
        chamar(passos.iniciarCentral);
        chamar(passos.ligarDesconexao);
        chamar(passos.ligarPerfil);
        if (!passos.carregar)
            return;
        passos.carregar().entao(vivo, [passos](const Resultado<Vazio, Interrompida>&) {
            const bool concluida = passos.introducaoConcluida && passos.introducaoConcluida();
            if (!concluida)
                chamar(passos.mostrarIntroducao);
        });
    });
}

void limparConta(NavegacaoJanela& navegacao, Padroes& padroes, const QStringList& chaves)
{
    navegacao.limparConta();
    for (const QString& chave : chaves)
        padroes.remover(chave);
}

} // namespace Arranque
