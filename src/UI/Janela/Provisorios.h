#pragma once

// STAND-INS for two shared components (the error strip and the page footer)
// until they land with the shared components; each is the least the page
// host needs, in Qt's own widgets.

#include <QWidget>

#include <functional>

class CarteiraStore;
class QLabel;

class FaixaErroProvisoria final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FaixaErroProvisoria)

public:
    FaixaErroProvisoria(std::function<void()> tentar, std::function<void()> fechar, QWidget* pai = nullptr);
    void definirMensagem(const QString& mensagem);
    QString mensagem() const;

private:
    QLabel* m_mensagem;
};

class RodapeProvisorio final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RodapeProvisorio)

public:
    RodapeProvisorio(CarteiraStore& store, QWidget* pai = nullptr);
    void definirMostrarAtualizado(bool mostrar);

private:
    void atualizar();
    CarteiraStore& m_store;
    QLabel* m_texto;
    bool m_mostrarAtualizado = false;
};
