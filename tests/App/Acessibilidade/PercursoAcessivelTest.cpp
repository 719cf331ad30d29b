#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "Base/Padroes.h"
#include "Cena.h"
#include "Esperar.h"
#include "Tema/TemaAplicacao.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QTextStream>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// What a user can press, type into, choose or move through: each needs a
// name a screen reader can say. Rows and cells take theirs from the data; a
// list or table needs one when the keyboard can reach it.
bool interativo(QAccessibleInterface* no)
{
    const QAccessible::Role papel = no->role();
    if (papel == QAccessible::Table || papel == QAccessible::Tree || papel == QAccessible::List)
        return no->state().focusable;
    static const QSet<QAccessible::Role> papeis { QAccessible::PushButton, QAccessible::CheckBox,
        QAccessible::RadioButton, QAccessible::ComboBox, QAccessible::EditableText, QAccessible::SpinBox,
        QAccessible::Slider, QAccessible::Dial, QAccessible::ButtonMenu, QAccessible::ButtonDropDown,
        QAccessible::ButtonDropGrid, QAccessible::Link, QAccessible::PageTab, QAccessible::MenuItem };
    return papeis.contains(papel);
}

QString descrever(QAccessibleInterface* no)
{
    const QObject* o = no->object();
    QString s = o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("(no object)");
    if (o && !o->objectName().isEmpty())
        s += u" \"" + o->objectName() + u'"';
    s += QStringLiteral(" role ") + QString::number(int(no->role()), 16);
    // Where it is: its named ancestors.
    QStringList caminho;
    for (QAccessibleInterface* p = no->parent(); p && caminho.size() < 4; p = p->parent()) {
        const QString nome = p->text(QAccessible::Name).simplified();
        if (!nome.isEmpty())
            caminho.prepend(nome.left(40));
    }
    if (!caminho.isEmpty())
        s += QStringLiteral(" in ") + caminho.join(QStringLiteral(" > "));
    return s;
}

struct Percurso {
    int interativos = 0;
    QStringList semNome;

    void percorrer(QAccessibleInterface* no, int fundo)
    {
        if (!no || !no->isValid() || fundo > 80 || no->state().invisible)
            return;
        if (interativo(no)) {
            ++interativos;
            if (no->text(QAccessible::Name).trimmed().isEmpty())
                semNome.append(descrever(no));
        }
        for (int i = 0; i < no->childCount(); ++i)
            percorrer(no->child(i), fundo + 1);
    }
};

} // namespace

// Every window the screenshots show (every page, panel, sheet, settings pane
// and the popover), built as the screenshot tool builds it, shown, and
// walked: no control without a name.
TEST(PercursoAcessivel, EveryControlOfEveryWindowHasAName)
{
    Padroes padroes;
    AjustesDesktopFixos desktop;
    Aparencia aparencia(desktop);
    TemaAplicacao tema(aparencia, *qApp);
    ContextoCena contexto { padroes, aparencia };

    int cenas = 0;
    int total = 0;
    QStringList faltas;
    for (const Cena& cena : todasAsCenas()) {
        std::unique_ptr<QWidget> w = cena.criar(contexto);
        w->resize(cena.tamanho.isEmpty() ? w->sizeHint() : cena.tamanho);
        w->show();
        passarEventos();
        Percurso p;
        p.percorrer(QAccessible::queryAccessibleInterface(w.get()), 0);
        ++cenas;
        total += p.interativos;
        for (const QString& falta : std::as_const(p.semNome))
            faltas.append(cena.nome + QStringLiteral(": ") + falta);
        w.reset();
        passarEventos();
    }
    QTextStream(stdout) << "walked " << cenas << " windows, " << total << " controls\n";
    RecordProperty("windows", cenas);
    RecordProperty("controls", total);
    EXPECT_GT(total, 0);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.size() << " controls without a name:\n"
                                  << faltas.join(u'\n').toStdString();
}
