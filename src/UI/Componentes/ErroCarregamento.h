#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// What a page or card shows in place of data that failed to load: in full,
// the unavailable notice with the message, "Check your connection and try
// again." and "Try Again"; compact, the message with the warning symbol
// (secondary, wrapping) over a small "Try Again".
class ErroCarregamento final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErroCarregamento)

public:
    ErroCarregamento(
        const QString& mensagem, bool compacto, std::function<void()> tentar, QWidget* pai = nullptr);

    static QString descricao(); // "Check your connection and try again."

    bool compacto() const { return m_compacto; }
    QLabel* mensagem() const { return m_mensagem; }
    QPushButton* botaoTentar() const { return m_tentar; }

private:
    bool m_compacto;
    QLabel* m_mensagem;
    QPushButton* m_tentar;
};
