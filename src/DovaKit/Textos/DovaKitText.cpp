/*
 * Turns a key into finished wording: table() builds the key's three templates, em() picks the one
 * for a language, and DovaKitStrings::text hands it to format, which replaces the markers with the
 * caller's arguments. Nothing is cached between calls, so the same key asked for in another
 * language gives that language at once.
 */
#include "Textos/DovaKitText.h"

#include "DovaKitConfig.h"

const QString& DovaKitText::Trio::em(DovaLanguage lingua) const
{
    switch (lingua.caso()) {
    case DovaLanguage::pt:
        return pt;
    case DovaLanguage::en:
        return en;
    case DovaLanguage::es:
        return es;
    }
    // Reached only when the value is none of the three cases; English then stands in.
    return en;
}

// Builds a new Trio at each call. The switch has no default, so a compiler that checks enum
// switches can point out a key added without its texts.
DovaKitText::Trio DovaKitText::table() const
{
    switch (caso()) {
    case settings:
        return { QStringLiteral("Ajustes…"), QStringLiteral("Settings…"), QStringLiteral("Ajustes…") };
    case checkForUpdates:
        return { QStringLiteral("Procurar atualizações…"), QStringLiteral("Check for Updates…"),
            QStringLiteral("Buscar actualizaciones…") };
    case about:
        return { QStringLiteral("Sobre o %@"), QStringLiteral("About %@"), QStringLiteral("Acerca de %@") };
    case quit:
        return { QStringLiteral("Encerrar %@"), QStringLiteral("Quit %@"), QStringLiteral("Salir de %@") };
    case version:
        return { QStringLiteral("Versão %@ · gratuito"), QStringLiteral("Version %@ · free"),
            QStringLiteral("Versión %@ · gratis") };
    case updates:
        return { QStringLiteral("Atualizações"), QStringLiteral("Updates"),
            QStringLiteral("Actualizaciones") };
    // New versions come as packages of the system, not from the program.
    case updatesDetail:
        return { QStringLiteral("Pelas atualizações de software do sistema."),
            QStringLiteral("Through your system’s software updates."),
            QStringLiteral("Con las actualizaciones de software del sistema.") };
    case checkForUpdatesButton:
        return { QStringLiteral("Procurar atualizações"), QStringLiteral("Check for Updates"),
            QStringLiteral("Buscar actualizaciones") };
    case linksHeader:
        return { QStringLiteral("Links"), QStringLiteral("Links"), QStringLiteral("Enlaces") };
    case website:
        return { QStringLiteral("Site"), QStringLiteral("Website"), QStringLiteral("Sitio web") };
    case support:
        return { QStringLiteral("Suporte"), QStringLiteral("Support"), QStringLiteral("Soporte") };
    case privacy:
        return { QStringLiteral("Privacidade"), QStringLiteral("Privacy"), QStringLiteral("Privacidad") };
    case terms:
        return { QStringLiteral("Termos de uso"), QStringLiteral("Terms of Use"),
            QStringLiteral("Términos de uso") };
    // The upstream project's name, its year and its author, in that order.
    case credit:
        // Markers carry no numbers, so every language has to keep the same order: for "A", "2020",
        // "B" the English text is "Based on A (2020) by B".
        return { QStringLiteral("Baseado em %@ (%@), de %@"), QStringLiteral("Based on %@ (%@) by %@"),
            QStringLiteral("Basado en %@ (%@), de %@") };
    case signature: {
        const QString quem = DovaKitConfig::nomeDesenvolvedor() + QStringLiteral(" - @")
            + DovaKitConfig::arrobaDesenvolvedor();
        return { QStringLiteral("Desenvolvido por ") + quem, QStringLiteral("Developed by ") + quem,
            QStringLiteral("Desarrollado por ") + quem };
    }
    case next:
        return { QStringLiteral("Avançar"), QStringLiteral("Next"), QStringLiteral("Siguiente") };
    case back:
        return { QStringLiteral("Voltar"), QStringLiteral("Back"), QStringLiteral("Atrás") };
    case continue_:
        return { QStringLiteral("Continuar"), QStringLiteral("Continue"), QStringLiteral("Continuar") };
    case getStarted:
        return { QStringLiteral("Começar"), QStringLiteral("Get Started"), QStringLiteral("Empezar") };
    case skip:
        return { QStringLiteral("Pular"), QStringLiteral("Skip"), QStringLiteral("Omitir") };
    case grant:
        return { QStringLiteral("Configurar"), QStringLiteral("Set Up"), QStringLiteral("Configurar") };
    case granted:
        return { QStringLiteral("Liberada"), QStringLiteral("Granted"), QStringLiteral("Concedido") };
    case reviewIntroduction:
        return { QStringLiteral("Rever introdução"), QStringLiteral("Show Introduction Again"),
            QStringLiteral("Ver la introducción otra vez") };
    case settingsWindowTitle:
        return { QStringLiteral("Ajustes do %@"), QStringLiteral("%@ Settings"),
            QStringLiteral("Ajustes de %@") };
    case appearance:
        return { QStringLiteral("Aparência"), QStringLiteral("Appearance"), QStringLiteral("Apariencia") };
    case appearanceLight:
        return { QStringLiteral("Claro"), QStringLiteral("Light"), QStringLiteral("Claro") };
    case appearanceDark:
        return { QStringLiteral("Escuro"), QStringLiteral("Dark"), QStringLiteral("Oscuro") };
    case appearanceSystem:
        return { QStringLiteral("Automático"), QStringLiteral("Auto"), QStringLiteral("Automático") };
    }
    // A value matching no case gives three empty templates, so its text is empty in every
    // language.
    return {};
}

QString DovaKitText::text(DovaLanguage lingua) const
{
    // Returns by value because the Trio is a temporary: the string is copied out of em()'s
    // reference before the Trio is destroyed.
    return table().em(lingua);
}

namespace DovaKitStrings {

QString text(DovaKitText chave, const QStringList& argumentos, DovaLanguage lingua)
{
    // format runs even with an empty list, so the overload without arguments drops the markers:
    // "About %@" becomes "About ".
    return format(chave.text(lingua), argumentos);
}

QString format(const QString& modelo, const QStringList& argumentos)
{
    static constexpr QStringView marca = u"%@";
    QString resultado;
    resultado.reserve(modelo.size());
    qsizetype inicio = 0;
    qsizetype indice = 0;
    for (;;) {
        // The search reads modelo and never resultado, which is what keeps a marker inside an
        // argument as plain text. For "%@ Settings" and "X": found at 0, X is added, inicio
        // becomes 2, the next search fails and the tail " Settings" is added.
        const qsizetype achado = modelo.indexOf(marca, inicio);
        if (achado < 0)
            break;
        resultado += QStringView(modelo).sliced(inicio, achado - inicio);
        // indice moves only when an argument is used, so it stops at the list's size and at()
        // stays in range.
        if (indice < argumentos.size())
            resultado += argumentos.at(indice++);
        inicio = achado + marca.size();
    }
    // Copies what follows the last marker: the whole template when it has none, nothing when it
    // ends in one, as inicio then equals the length, which sliced accepts.
    resultado += QStringView(modelo).sliced(inicio);
    return resultado;
}

} // namespace DovaKitStrings
