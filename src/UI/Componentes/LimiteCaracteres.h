#pragma once

#include <QValidator>

// Keeps a field's text to at most `limite` user-perceived characters as it
// is typed or pasted: what goes past the limit is dropped at a character's
// boundary (an accent or an emoji is never split), the rest stays.
class LimiteCaracteres final : public QValidator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LimiteCaracteres)

public:
    explicit LimiteCaracteres(qsizetype limite, QObject* pai = nullptr);

    qsizetype limite() const { return m_limite; }

    State validate(QString& texto, int& posicao) const override;
    void fixup(QString& texto) const override;

private:
    qsizetype m_limite;
};
