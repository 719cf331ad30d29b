#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// The colour dot of an asset class, `tamanho` points across; hidden from
// accessibility.
class MarcaClasse final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarcaClasse)

public:
    MarcaClasse(const std::optional<QString>& classe, double tamanho, QWidget* pai = nullptr);

    QColor cor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::optional<QString> m_classe;
    double m_tamanho;
};
