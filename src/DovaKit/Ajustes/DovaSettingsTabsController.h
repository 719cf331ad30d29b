#pragma once

#include "Ajustes/DovaSettingsPane.h"
#include "Memoria/DovaPaneMemory.h"
#include "Textos/DovaLanguage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class AjustesDesktop;
class Padroes;
class QAction;
class QActionGroup;
class QStackedWidget;
class QToolBar;
class QVariantAnimation;

// What the settings window reads from its surroundings: the defaults store
// of the pane memory (and where named suites open), the desktop's
// reduce-motion setting, and the kit language of the one-pane title.
struct DovaSettingsAmbiente {
    Padroes& padroes;
    const AjustesDesktop& desktop;
    DovaSuites* suites = nullptr;
    std::function<DovaLanguage()> lingua = &DovaLanguage::current;
};

// The settings window's content: a toolbar of tabs, one exclusive checkable
// action per pane, over a stack of the panes. Building it restores the
// remembered pane (the first pane when the memory names none of them) and
// writes it back. Every later selection, by a click on a tab or by
// `select`, is remembered, retitles the window, resizes it to the pane
// keeping its top edge, and is reported by `paneSelecionado`.
class DovaSettingsTabsController final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaSettingsTabsController)

public:
    // An empty list of panes stops the program: a settings window has at
    // least one pane.
    DovaSettingsTabsController(QString appName, QList<DovaSettingsPane> panes, DovaPaneMemory memory,
        DovaSettingsAmbiente ambiente, QWidget* pai = nullptr);
    ~DovaSettingsTabsController() override;

    const QList<DovaSettingsPane>& panes() const { return m_panes; }

    // Selects the first pane with this id; nothing happens for an id no pane
    // has, or for the pane already selected.
    void select(const QString& paneID);
    QString selectedPaneID() const;
    const DovaSettingsPane& selectedPane() const;

    // The window title: the pane's title, or with exactly one pane the kit's
    // "<app> Settings" in the language given.
    static QString windowTitle(
        const QString& appName, const DovaSettingsPane& pane, qsizetype paneCount, DovaLanguage lingua);
    QString windowTitle(const DovaSettingsPane& pane) const;

    // The size of the window's content for a pane: the tab bar over the
    // pane's content size (never narrower than the tabs).
    QSize tamanhoPara(const DovaSettingsPane& pane) const;

    QToolBar* barra() const { return m_barra; }
    QStackedWidget* pilha() const { return m_pilha; }
    QAction* acao(const QString& paneID) const;
    // The pane's widget as it was made.
    QWidget* vista(const QString& paneID) const;

Q_SIGNALS:
    void paneSelecionado(const QString& paneID);

private:
    qsizetype indice(const QString& paneID) const;
    void escolher(qsizetype indice);
    void aoSelecionar(qsizetype indice);
    void redimensionar(const QSize& conteudo);

    QList<DovaSettingsPane> m_panes;
    DovaPaneMemory m_memoria;
    QString m_appName;
    DovaSettingsAmbiente m_ambiente;
    bool m_configurando = false;

    QToolBar* m_barra;
    QActionGroup* m_grupo;
    QStackedWidget* m_pilha;
    QList<QAction*> m_acoes;
    QList<QWidget*> m_vistas;
    QPointer<QVariantAnimation> m_animacao;
};
