#pragma once

#include <QAccessible>
#include <QObject>
#include <QSet>
#include <QStringList>

// What assistive technology reaches below an object: every object of the
// accessibility tree under it, and every name, value and description it
// speaks (widget tests only).
struct ArvoreAcessivel {
    QSet<QObject*> objetos;
    QStringList nomes;

    static ArvoreAcessivel de(QObject* raiz)
    {
        ArvoreAcessivel a;
        a.percorrer(QAccessible::queryAccessibleInterface(raiz), 0);
        return a;
    }

    bool alcanca(const QObject* o) const { return objetos.contains(const_cast<QObject*>(o)); }
    bool menciona(const QString& texto) const { return nomes.join(u'\n').contains(texto); }

private:
    void percorrer(QAccessibleInterface* no, int fundo)
    {
        if (!no || fundo > 64)
            return;
        objetos.insert(no->object());
        nomes.append(no->text(QAccessible::Name));
        nomes.append(no->text(QAccessible::Value));
        nomes.append(no->text(QAccessible::Description));
        for (int i = 0; i < no->childCount(); ++i)
            percorrer(no->child(i), fundo + 1);
    }
};
