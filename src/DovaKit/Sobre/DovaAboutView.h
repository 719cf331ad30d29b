#pragma once

#include "Enderecos/DovaAbridor.h"
#include "Sobre/DovaAboutInfo.h"

#include <QAbstractButton>
#include <QIcon>
#include <QWidget>

#include <functional>

class DovaBotao;
class DovaSection;
class QLabel;

// One link row of the About box: the link's symbol and title, and an arrow at
// the trailing edge. Accessibility reads the title, with the full address as
// the description.
class DovaAboutLinkRow final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaAboutLinkRow)

public:
    explicit DovaAboutLinkRow(DovaAboutInfo::Link link, QWidget* pai = nullptr);

    const DovaAboutInfo::Link& link() const { return m_link; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    DovaAboutInfo::Link m_link;
};

// The kit's About page: the program's icon, name, tagline and version; an
// update row only when the caller can check for updates, with room for
// content of its own under it; the four links to the maker's site; and the
// credit and developer lines. Every text is in the language given. Links
// open through the opener given.
class DovaAboutView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaAboutView)

public:
    struct Atualizacoes {
        std::function<void()> onCheckForUpdates; // none: no update row
        bool canCheckForUpdates = false;
        QWidget* updatesExtra = nullptr; // taken by the view; may be null
    };

    DovaAboutView(DovaAboutInfo info, DovaLanguage lingua, DovaAbridor abrir, Atualizacoes atualizacoes,
        QWidget* pai = nullptr);
    // With links of the program's own in place of `info.links(lingua)`.
    DovaAboutView(DovaAboutInfo info, DovaLanguage lingua, QList<DovaAboutInfo::Link> links, DovaAbridor abrir,
        Atualizacoes atualizacoes, QWidget* pai = nullptr);
    // Without an update row.
    DovaAboutView(DovaAboutInfo info, DovaLanguage lingua, DovaAbridor abrir, QWidget* pai = nullptr);

    // The program's icon: the application's window icon, or a mark drawn from
    // the program's initial when it has none.
    static QIcon iconePrograma(const QString& appName);

    // Enables the update button (when there is one).
    void definirPodeProcurar(bool pode);

    const DovaAboutInfo& info() const { return m_info; }
    DovaSection* secaoIdentidade() const { return m_identidade; }
    DovaSection* secaoLinks() const { return m_links; }
    QLabel* nome() const { return m_nome; }
    QLabel* tagline() const { return m_tagline; }
    QLabel* linhaVersao() const { return m_versao; }
    // Null without an update row.
    DovaBotao* botaoAtualizar() const { return m_botaoAtualizar; }
    QList<DovaAboutLinkRow*> linhasLinks() const { return m_linhasLinks; }
    // Null when the program names no project it is based on.
    QLabel* linhaCredito() const { return m_credito; }
    QLabel* linhaAssinatura() const { return m_assinatura; }

private:
    DovaAboutInfo m_info;
    DovaAbridor m_abrir;
    DovaSection* m_identidade = nullptr;
    DovaSection* m_links = nullptr;
    QLabel* m_nome = nullptr;
    QLabel* m_tagline = nullptr;
    QLabel* m_versao = nullptr;
    DovaBotao* m_botaoAtualizar = nullptr;
    QList<DovaAboutLinkRow*> m_linhasLinks;
    QLabel* m_credito = nullptr;
    QLabel* m_assinatura = nullptr;
};
