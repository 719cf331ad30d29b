#pragma once

#include "Api/Avisos.h"

#include <QAbstractButton>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

class TextoLinhas;

// One account alert as a row: its group's symbol in an accent circle, the
// headline on one line (with "Unread" while it is new to this visit), the
// message wrapped to its full height and the time of day on the trailing
// side. The whole row is a plain button that opens where the alert points;
// it is tinted while the pointer is over it and read as one element whose
// hint is the action ("See Dividend").
class LinhaAviso final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaAviso)

public:
    LinhaAviso(
        const AvisoConta& aviso, bool novo, bool oculto, std::function<void()> abrir, QWidget* pai = nullptr);

    static QString textoNovo(); // "Unread"

    // The symbol of the alert's group; "calendar" for the summary and for a
    // group this version does not know.
    static QString simbolo(const AvisoConta& aviso);
    // The message shown: the full one; while values are hidden, the one
    // without amounts, or none (the title alone) when the alert has no such
    // message.
    static QString corpo(const AvisoConta& aviso, bool oculto);
    // The time of day of the alert's date in `fuso`, written the locale's
    // short way ("9:30 PM", "21:30"); none without a readable date.
    static std::optional<QString> hora(const AvisoConta& aviso, const QLocale& local, const QTimeZone& fuso);

    const AvisoConta& aviso() const { return m_aviso; }
    bool novo() const { return m_novo; }
    bool sobre() const { return m_sobre; }
    // The texts as shown.
    QString titulo() const;
    QString corpoVisivel() const;
    QString horaVisivel() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    static constexpr double raio = 10;

    AvisoConta m_aviso;
    bool m_novo;
    bool m_sobre = false;
    TextoLinhas* m_titulo;
    TextoLinhas* m_corpo;
    TextoLinhas* m_hora;
};
