/*
 * Fills the inspector column with a fixed notice and one button that calls the function handed to
 * the constructor.
 */
#include "Avisos/InspectorAvisos.h"

#include "Componentes/VistaIndisponivel.h"

#include <QPushButton>
#include <QVBoxLayout>

InspectorAvisos::InspectorAvisos(std::function<void()> abrirAjustes, QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("inspector.avisos"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* vista = new VistaIndisponivel(QStringLiteral("bell.badge"), titulo(), descricao(), this);
    m_botao = new QPushButton(textoBotao(), vista);
    // Without a function the button still shows, but disabled. This test must come before the
    // function is moved into the click handler below, since a moved-from function can no longer
    // tell whether one was given.
    m_botao->setEnabled(bool(abrirAjustes));
    vista->adicionarAcao(m_botao);
    coluna->addWidget(vista);
    connect(m_botao, &QPushButton::clicked, this, [abrirAjustes = std::move(abrirAjustes)] {
        if (abrirAjustes)
            abrirAjustes();
    });
}

QString InspectorAvisos::titulo()
{
    return QStringLiteral("Alerts from your account");
}

QString InspectorAvisos::descricao()
{
    return QStringLiteral(
        "The same alerts as on iPhone. Click one to open where it points. Seen here, seen on iPhone.");
}

QString InspectorAvisos::textoBotao()
{
    return QStringLiteral("Notification Settings…");
}
