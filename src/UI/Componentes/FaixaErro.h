#pragma once

#include <QWidget>

#include <functional>

class BotaoSimbolo;
class QLabel;
class QPushButton;

// The dismissible error strip at the top of a page: the warning symbol in
// `alerta`, the message, "Try Again" and a dismiss button, on a rounded
// rectangle of `alerta` at 10 % with a line of it at 22 % inside its edge.
class FaixaErro final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FaixaErro)

public:
    FaixaErro(const QString& mensagem, std::function<void()> tentar, std::function<void()> fechar,
        QWidget* pai = nullptr);

    void definirMensagem(const QString& mensagem);

    QLabel* mensagem() const { return m_mensagem; }
    QPushButton* botaoTentar() const { return m_tentar; }
    BotaoSimbolo* botaoFechar() const { return m_fechar; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    static constexpr double raio = 10;

    QLabel* m_mensagem;
    QPushButton* m_tentar;
    BotaoSimbolo* m_fechar;
};
