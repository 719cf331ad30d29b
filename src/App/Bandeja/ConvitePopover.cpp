/*
 * Builds the signed-out view as a centred column whose two buttons pass control on: one to the
 * caller's functions, the other straight to the store.
 */
#include "Bandeja/ConvitePopover.h"

#include "Store/CarteiraStore.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* convitePopover(CarteiraStore& store, std::function<void()> abrirConta, std::function<void()> fechar)
{
    // Created without a parent, so the caller has to give it one or delete it.
    auto* convite = new QWidget;
    auto* coluna = new QVBoxLayout(convite);
    coluna->setContentsMargins(24, 24, 24, 24);
    coluna->addStretch(1);
    auto* texto = new QLabel(QStringLiteral("Sign in to follow your portfolio here."));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    coluna->addWidget(texto);
    auto* entrar = new QPushButton(QStringLiteral("Sign In…"));
    // Closing runs before opening, and an empty function is skipped because calling it would
    // throw.
    QObject::connect(entrar, &QPushButton::clicked, convite, [fechar, abrirConta] {
        if (fechar)
            fechar();
        if (abrirConta)
            abrirConta();
    });
    coluna->addWidget(entrar, 0, Qt::AlignHCenter);
    auto* demo = new QPushButton(QStringLiteral("See Demo"));
    // Holds the store by reference, so it must outlive this widget.
    QObject::connect(demo, &QPushButton::clicked, convite, [&store] { store.verDemonstracao(); });
    coluna->addWidget(demo, 0, Qt::AlignHCenter);
    coluna->addStretch(1);
    return convite;
}
