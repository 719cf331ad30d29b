#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class AppDelegate;
class QSocketNotifier;
class QWidget;

// For the end-to-end tests and the start-up benchmark only: with the
// environment variable DOVA_RELATORIO=1 the program writes one line to its
// standard output at each change of what a user sees first, and obeys a few
// commands on its standard input. Lines:
//   modo <semConta|conta|demonstracao>
//   carregado                 the first load ended
//   carga                     a load ended (the first, a refresh, the demo's)
//   janela <title>            the main window's title
//   pintada                   the main window was painted for the first time
//   dica <text>               the tray's tooltip
//   reaberta                  a second launch asked for the window
//   callback <aceito|ignorado>  a second launch handed over a URL
// Commands: "demo" (see the demo), "janela" (show the main window), "sair".
// Nothing sensitive is written: no URL, token, amount beyond what the
// tooltip shows.
class RelatorioEstado final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RelatorioEstado)

public:
    static bool pedido(); // DOVA_RELATORIO=1

    explicit RelatorioEstado(AppDelegate& app, QObject* pai = nullptr);
    ~RelatorioEstado() override;

    void escrever(const QString& linha);
    void reaberta();
    void callback(bool aceito);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void observarJanela(QWidget* janela);
    void ler();

    AppDelegate& m_app;
    QSocketNotifier* m_entrada = nullptr;
    QByteArray m_buffer;
    QString m_titulo;
    QString m_dica;
    QPointer<QWidget> m_janela;
    bool m_pintada = false;
};
