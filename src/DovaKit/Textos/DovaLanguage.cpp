#include "Textos/DovaLanguage.h"

#include <QLocale>

namespace {

// The first two characters, lower-cased ("EN" and "en-AU" are "en", the word
// "english" too); a shorter code is taken whole.
std::optional<DovaLanguage> doCodigo(const QString& codigo)
{
    return DovaLanguage::deRawValue(codigo.toLower().left(2));
}

} // namespace

DovaLanguage DovaLanguage::resolve(const QStringList& preferred, const QStringList& available)
{
    std::array<bool, 3> disponivel {};
    bool alguma = false;
    for (const QString& codigo : available)
        if (const auto l = doCodigo(codigo)) {
            disponivel[l->caso()] = true;
            alguma = true;
        }
    if (!alguma)
        disponivel = { true, true, true };

    for (const QString& codigo : preferred)
        if (const auto l = doCodigo(codigo); l && disponivel[l->caso()])
            return *l;

    if (disponivel[en])
        return en;
    // Without English the order of the cases decides: Portuguese before Spanish.
    return disponivel[pt] ? pt : es;
}

QStringList DovaLanguage::localizacoes()
{
    return { QStringLiteral("pt-BR"), QStringLiteral("en"), QStringLiteral("es") };
}

DovaLanguage DovaLanguage::current()
{
    QStringList disponiveis = localizacoes();
    disponiveis.removeAll(QStringLiteral("Base"));
    return resolve(QLocale::system().uiLanguages(), disponiveis);
}
