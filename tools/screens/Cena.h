#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class Aparencia;
class Padroes;
class QWidget;

// What a scene may use to build its widgets: an in-memory defaults store and
// the application's appearance (already in the scheme being rendered).
struct ContextoCena {
    Padroes& padroes;
    Aparencia& aparencia;
};

// One picture: a widget built fresh for each scheme and saved as
// `<nome>-claro.png` and `<nome>-escuro.png`.
struct Cena {
    QString nome;
    QSize tamanho; // empty: the widget's own size hint
    std::function<std::unique_ptr<QWidget>(ContextoCena&)> criar;
};

// Every scene, in the order they are rendered.
QList<Cena> todasAsCenas();
