#pragma once

#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class DovaSectionRows;
class QVBoxLayout;

// The heading of a settings section: a label that accessibility tools read as
// a heading.
class DovaSectionHeader final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaSectionHeader)

public:
    explicit DovaSectionHeader(const QString& texto, QWidget* pai = nullptr);
};

// One settings section: an optional header, the rows in a rounded box with
// hairline dividers between them, and an optional footer that wraps. A
// section without (visible) rows shows its header and footer but no box.
// Texts given as titles and footers are shown as they are, as plain text.
class DovaSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaSection)

public:
    // A header and a footer of plain text; either may be absent.
    explicit DovaSection(const std::optional<QString>& titulo = std::nullopt,
        const std::optional<QString>& rodape = std::nullopt, QWidget* pai = nullptr);
    // Any header and footer widget (either may be null); the section takes
    // them and sets them in its header and footer type and colours.
    DovaSection(QWidget* cabecalho, QWidget* rodape, QWidget* pai = nullptr);

    // Adds a row at the end (the section takes it). Hiding a row later takes
    // it, and its divider, out of the box.
    void adicionarLinha(QWidget* linha);

    QList<QWidget*> linhas() const;
    // The box of rows (hidden while no row is visible).
    QWidget* caixa() const;
    // The dividers now shown, top to bottom.
    QList<QWidget*> divisores() const;
    QWidget* cabecalho() const { return m_cabecalho; }
    QWidget* rodape() const { return m_rodape; }

private:
    void montar(QWidget* cabecalho, QWidget* rodape);

    QWidget* m_cabecalho = nullptr;
    QWidget* m_rodape = nullptr;
    DovaSectionRows* m_linhas = nullptr;
};
