#pragma once

#include "Folhas/DialogoFolha.h"
#include "Folhas/EstadoImportacao.h"
#include "Folhas/LeituraExtrato.h"

#include <QMessageBox>
#include <QPointer>
#include <QUrl>

class GrupoRadio;
class GrupoRecolhivel;
class LinhaSimbolo;
class ListaPreviaImportacao;
class MolduraFolha;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RotuloCor;
class SecaoForm;

// Brings the positions of a B3 consolidated statement (.xlsx) or a small CSV
// into the portfolio. The file is read and previewed on a worker thread;
// the service plans the import for the chosen mode while the local plan
// shows; the import sends the very bytes that were previewed, and the sheet
// ends on the counts of what happened.
class FolhaImportar final : public DialogoFolha {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolhaImportar)

public:
    FolhaImportar(ContextoFolhas& contexto, const Folha& folha, std::optional<QUrl> arquivoInicial,
        QWidget* pai = nullptr, LeituraExtrato::Leitor leitor = &LeituraArquivo::ler);
    ~FolhaImportar() override;

    const EstadoImportacao& estado() const { return m_estado; }
    MolduraFolha* moldura() const { return m_moldura; }
    QMessageBox* confirmacaoSubstituir() const { return m_substituir; }

    void carregar(const QString& caminho);
    void escolher();
    void definirModo(ModoImportacao modo);
    void definirQuantidade(QuantidadeImportacao quantidade);
    void confirmar();
    void enviar();

protected:
    bool podeDispensar() const override { return !m_estado.enviando; }
    // The result screen has no Cancel: "Done" (Return) closes it.
    bool escapeCancela() const override { return !m_estado.enviando && !m_estado.resultado; }
    void showEvent(QShowEvent* evento) override;
    void renderizar() override;

private:
    void lida(const LeituraArquivo& leitura);
    void pedirPrevia();
    void seguirChave();
    void montarInstrucoes(QVBoxLayout* tela);
    void montarArquivo(QVBoxLayout* tela);
    void montarResultado();
    void renderizarArquivo();
    void renderizarResultado();

    std::optional<QUrl> m_arquivoInicial;
    bool m_mostrada = false;
    EstadoImportacao m_estado;
    LeituraExtrato m_leitura;
    QString m_chave;
    quint64 m_geracaoPlano = 0;
    std::optional<TarefaServico<std::optional<PlanoImportacao>>> m_pedidoPlano;
    QPointer<QMessageBox> m_substituir;

    MolduraFolha* m_moldura;
    QWidget* m_telaArquivo;
    QWidget* m_telaResultado;
    LinhaSimbolo* m_demo;
    QWidget* m_instrucoes;
    QWidget* m_linhaArquivo;
    QLabel* m_iconeArquivo;
    QLabel* m_nomeArquivo;
    QLabel* m_detalheArquivo;
    QPushButton* m_outro;
    LinhaSimbolo* m_erroArquivo;
    QWidget* m_previa;
    QLabel* m_tituloPrevia;
    QWidget* m_etiquetas;
    ListaPreviaImportacao* m_lista;
    GrupoRecolhivel* m_ignoradas;
    QWidget* m_avisos;
    QStringList m_avisosMostrados;
    QStringList m_etiquetasMostradas;
    QWidget* m_escolhas;
    GrupoRadio* m_modo;
    RotuloCor* m_avisoSubstituir;
    GrupoRadio* m_quantidade;
    QLabel* m_explicaDefinir;
    GrupoRecolhivel* m_recusadas;

    SecaoForm* m_contagens = nullptr;
    GrupoRecolhivel* m_motivos = nullptr;
    LinhaSimbolo* m_avisoSemPM = nullptr;
    LinhaSimbolo* m_demoResultado = nullptr;
};
