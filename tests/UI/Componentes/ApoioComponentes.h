#pragma once

#include "Tema/TemaAplicacao.h"
#include "TesteJson.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

// A widget in the theme's palette of one appearance, as the program shows it.
inline void naAparencia(QWidget& w, bool escuro)
{
    w.setPalette(TemaAplicacao::paleta(escuro));
}

// A press and release of the left button at `ponto`.
inline void clicar(QWidget& w, QPointF ponto)
{
    const QPointF global = w.mapToGlobal(ponto);
    QMouseEvent press(
        QEvent::MouseButtonPress, ponto, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, ponto, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
}

// What the widget draws, on a transparent background, at 1:1.
inline QImage desenho(QWidget& w)
{
    QImage imagem(w.size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    w.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagem.convertToFormat(QImage::Format_ARGB32);
}

inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name(QColor::HexArgb).toStdString();
}
