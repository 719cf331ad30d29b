#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class DovaToggle;
class QHBoxLayout;
class QLabel;

// A settings row's label: the title over an optional subtitle, both
// wrapping over as many lines as they need. An empty subtitle shows only the
// title.
class DovaRowLabel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaRowLabel)

public:
    explicit DovaRowLabel(const QString& titulo, const std::optional<QString>& subtitulo = std::nullopt,
        QWidget* pai = nullptr);

    void definirTitulo(const QString& titulo);
    void definirSubtitulo(const std::optional<QString>& subtitulo);

    QLabel* titulo() const { return m_titulo; }
    QLabel* subtitulo() const { return m_subtitulo; }

private:
    QLabel* m_titulo;
    QLabel* m_subtitulo;
};

// A settings row: the label, a flexible space of at least 8, and a control
// at the trailing edge, centred vertically.
class DovaRowWithControl : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaRowWithControl)

public:
    // Takes ownership of `controle`.
    DovaRowWithControl(const QString& titulo, const std::optional<QString>& subtitulo, QWidget* controle,
        QWidget* pai = nullptr);

    DovaRowLabel* rotulo() const { return m_rotulo; }
    QWidget* controle() const { return m_controle; }

private:
    DovaRowLabel* m_rotulo;
    QWidget* m_controle;
};

// A row with a switch. The switch carries the row's title and subtitle as its
// accessible name and description, so the row is read as one element.
class DovaToggleRow final : public DovaRowWithControl {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaToggleRow)

public:
    DovaToggleRow(
        const QString& titulo, const std::optional<QString>& subtitulo, bool ligado, QWidget* pai = nullptr);

    DovaToggle* toggle() const;
    bool isOn() const;
    // Shows a stored value without signalling it as the user's choice.
    void mostrarLigado(bool ligado);
};
