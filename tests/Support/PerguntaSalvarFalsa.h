#pragma once

#include "Exportacao/Exportacao.h"

#include <QList>
#include <QStringList>

#include <optional>

// Answers the save question at once with the path set before (none: the
// user cancelled), and keeps the names suggested and the windows asked on.
// Only for programs that link the interface library.
class PerguntaFalsa final : public PerguntaSalvar {
public:
    std::optional<QString> resposta;
    QStringList nomes;
    QList<QWidget*> janelas;
    void perguntar(QWidget* janela, const QString& nome, Resposta r) override
    {
        nomes.append(nome);
        janelas.append(janela);
        r(resposta);
    }
};
