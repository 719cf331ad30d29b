#pragma once

#include <QLabel>
#include <QPoint>
#include <QTimer>

// A short note that appears by itself for a moment where a command was given
// ("Copied"), in the tooltips' look. It takes neither focus nor clicks, so
// the click that gave the command and the menu that closes after it do not
// take it away, as they take a tooltip; the next note replaces it.
class NotaBreve final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotaBreve)

public:
    static constexpr int duracaoMs = 1500;

    // Shows `texto` with its top centred on `pontoGlobal` (kept on the
    // screen), for `duracaoMs`.
    static NotaBreve* mostrar(const QString& texto, const QPoint& pontoGlobal);
    // The note on screen, if any.
    static NotaBreve* atual();

    // Puts `texto` on the clipboard as plain text and says so with the note
    // "Copied" at `pontoGlobal`.
    static void copiar(const QString& texto, const QPoint& pontoGlobal);
    static QString textoCopiado(); // "Copied"

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    explicit NotaBreve(QWidget* pai = nullptr);

    QTimer m_prazo;
};
