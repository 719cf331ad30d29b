#pragma once

#include "Base/Enumeracao.h"

#include <QList>
#include <QString>

class CarteiraStore;

// The six pages of the main window, in the sidebar's order. Building one from
// a text is exact and case-sensitive: "Resumo" and "summary" are no page.
class Pagina final : public Enumeracao::ComTexto<Pagina> {
public:
    enum Caso { resumo, carteira, patrimonio, proventos, noticias, avisos };
    static constexpr Enumeracao::Tabela<Caso, 6> textos { {
        { resumo, u"resumo" },
        { carteira, u"carteira" },
        { patrimonio, u"patrimonio" },
        { proventos, u"proventos" },
        { noticias, u"noticias" },
        { avisos, u"avisos" },
    } };
    using ComTexto::ComTexto;

    QString id() const { return rawValue(); }
    // The window title: "Overview", "Portfolio", "Net Worth", "Dividends",
    // "News", "Alerts".
    QString titulo() const;
    // The name of the page's sidebar symbol.
    QString simbolo() const;

    // The pages the sidebar lists: all six in order, without Alerts while the
    // account's alerts are not available. Never empty.
    static QList<Pagina> visiveis(const CarteiraStore& store);
};
