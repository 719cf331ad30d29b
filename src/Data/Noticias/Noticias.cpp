/*
 * Compares news records, works out from an article's raw members what its row shows and opens, and
 * turns a filter into query items. The record operators rest on the `igual` overloads, which go
 * down through optionals, lists and nested records until they reach a text or a plain value. The
 * article methods cache nothing: they read the members as received, and where several could answer
 * they try them in a fixed order. Decoding character references is a separate step on a text the
 * caller passes in, first the named ones, then the numeric ones.
 */
#include "Noticias/Noticias.h"

#include "Base/DataISO.h"
#include "Base/Texto.h"

#include <QCryptographicHash>
#include <QUuid>

#include <algorithm>

namespace {

// Field-by-field equality where every text compares as Unicode text.
bool igual(const QString& a, const QString& b);
// The overloads are all declared before the first body because they call each other. A template
// body finds only those declared above it, as argument lookup does not reach into an unnamed
// namespace; an `optional<QList<QString>>` passes through three of them.
bool igual(const Json::TextoOuNumero& a, const Json::TextoOuNumero& b);
template <class T> bool igual(const T& a, const T& b);
template <class T> bool igual(const std::optional<T>& a, const std::optional<T>& b);
template <class T> bool igual(const QList<T>& a, const QList<T>& b);
template <class T> bool igual(const Json::Tolerante<T>& a, const Json::Tolerante<T>& b);

bool igual(const QString& a, const QString& b)
{
    return Texto::equivalentes(a, b);
}

bool igual(const Json::TextoOuNumero& a, const Json::TextoOuNumero& b)
{
    return igual(a.texto, b.texto);
}

// The fallback for numbers and records. For a record such as `Artigo`, `==` is the operator
// defined below, which comes back to `igual` for its texts.
template <class T> bool igual(const T& a, const T& b)
{
    return a == b;
}

template <class T> bool igual(const std::optional<T>& a, const std::optional<T>& b)
{
    // Absent and empty are different values: a missing list does not equal an empty one.
    if (a.has_value() != b.has_value())
        return false;
    // Both sides agree on presence here, so testing `a` alone is enough before reading the two
    // values.
    return !a || igual(*a, *b);
}

template <class T> bool igual(const QList<T>& a, const QList<T>& b)
{
    // Must come before the loop, which indexes `b` by the size of `a`. Order counts: the same
    // tickers in another order are a different list.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!igual(a.at(i), b.at(i)))
            return false;
    return true;
}

template <class T> bool igual(const Json::Tolerante<T>& a, const Json::Tolerante<T>& b)
{
    return igual(a.wrappedValue(), b.wrappedValue());
}

// Words are separated by white space only: "money times" gives "Money Times",
// "brazil-journal" gives "Brazil-journal".
QString capitalizado(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size());
    bool inicioDePalavra = true;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        qsizetype n = 1;
        char32_t c = texto[i].unicode();
        // A character beyond U+FFFF takes two units and must reach the case conversion whole. A
        // surrogate without its partner goes through as a single unit.
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto[i], texto[i + 1]);
            n = 2;
        }
        const QString letra = texto.mid(i, n);
        // Leaves `i` on the last unit of the character, since the loop's own increment then steps
        // past it.
        i += n - 1;
        if (QChar::isSpace(c)) {
            saida += letra;
            inicioDePalavra = true;
        } else {
            // The rest of the word is lowered, not kept: "CVM news" gives "Cvm News". This is why
            // known codes are looked up in `nomeFonte` before this is called.
            saida += inicioDePalavra ? letra.toUpper() : letra.toLower();
            inicioDePalavra = false;
        }
    }
    return saida;
}

bool ehHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// The character a numeric reference stands for; nothing when it is to be
// removed: unreadable, NUL, a surrogate or beyond Unicode.
std::optional<char32_t> caractereNumerico(const QString& corpo, bool hex)
{
    // The base is explicit, so a leading zero does not mean octal: "039" is 39. Reading fails on a
    // number too large for `uint`, and on hex letters in a decimal reference such as "&#4A;".
    bool ok = false;
    const uint valor = corpo.toUInt(&ok, hex ? 16 : 10);
    if (!ok || valor == 0 || (valor >= 0xD800 && valor <= 0xDFFF) || valor > 0x10FFFF)
        return std::nullopt;
    return char32_t(valor);
}

// Numeric references, always the leftmost first, until none is left. A
// decoded character can complete a new reference ("&#38;#65;" gives "A"), so
// decoded characters go back in front of the unread text: everything already
// written to `saida` holds no reference, and the next one can only end at the
// next ";" read. One pass, where searching again from the start would be
// quadratic on a long text full of references.
QString decodificarNumericas(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size());
    QString pendentes; // decoded characters still to read, the next one last
    qsizetype i = 0;
    while (true) {
        QChar c;
        // Pending characters come before the unread text, since they stand where the reference
        // was. A decoded ";" can end a reference too: "&#65&#59;" becomes "&#65;" and then "A".
        if (!pendentes.isEmpty()) {
            c = pendentes.back();
            pendentes.chop(1);
        } else if (i < texto.size()) {
            c = texto[i++];
        } else {
            break;
        }
        saida.append(c);
        if (c != u';')
            continue;

        // The shape "&#" "x"? hex-digits ";" ending here.
        const qsizetype pontoEVirgula = saida.size() - 1;
        // Walks back from the ";" over what is already written. For "&#x41;" the ";" is at 5, the
        // digits start at 3, and stepping over the "x" leaves `inicio` at 2, just after "&#".
        qsizetype inicio = pontoEVirgula;
        while (inicio > 0 && ehHex(saida[inicio - 1]))
            --inicio;
        if (inicio == pontoEVirgula)
            continue;
        const qsizetype inicioDosDigitos = inicio;
        // Only a small "x" marks hexadecimal; "&#X41;" fails the next test and stays as written.
        const bool hex = inicio > 0 && saida[inicio - 1] == u'x';
        if (hex)
            --inicio;
        // The length test comes first and keeps the two reads before `inicio` inside the text.
        if (inicio < 2 || saida[inicio - 1] != u'#' || saida[inicio - 2] != u'&')
            continue;

        const auto caractere
            = caractereNumerico(saida.mid(inicioDosDigitos, pontoEVirgula - inicioDosDigitos), hex);
        // Cuts the whole reference, from "&" to ";", before looking at the result, so one that
        // decodes to nothing disappears as well. The loop ends because a reference has at least
        // four units and puts back at most two.
        saida.truncate(inicio - 2);
        if (!caractere)
            continue;
        char16_t unidades[2];
        const qsizetype n = QChar::requiresSurrogates(*caractere) ? 2 : 1;
        if (n == 2) {
            unidades[0] = QChar::highSurrogate(*caractere);
            unidades[1] = QChar::lowSurrogate(*caractere);
        } else {
            unidades[0] = char16_t(*caractere);
        }
        // Pushed in reverse because `pendentes` is read from its end: the high surrogate has to
        // come out before the low one.
        for (qsizetype k = n - 1; k >= 0; --k)
            pendentes.append(QChar(unidades[k]));
    }
    return saida;
}

// A list that is present but empty counts as no list, which also makes the callers' `first()`
// valid.
bool contemTicker(const std::optional<QList<QString>>& lista)
{
    return lista && !lista->isEmpty();
}

} // namespace

bool operator==(const Artigo::Raw& a, const Artigo::Raw& b)
{
    return igual(a.fonte, b.fonte);
}

bool operator==(const Artigo& a, const Artigo& b)
{
    // Every member takes part, so a new member of `Artigo` has to be added here by hand, or a
    // change in it alone would go unnoticed.
    return igual(a.id, b.id) && igual(a.titulo, b.titulo) && igual(a.tickers, b.tickers)
        && igual(a.tickers_em_carteira, b.tickers_em_carteira) && igual(a.tags, b.tags)
        && igual(a.categoria, b.categoria) && igual(a.impacto, b.impacto) && igual(a.sentimento, b.sentimento)
        && igual(a.publicado_em, b.publicado_em) && igual(a.url_canonica, b.url_canonica)
        && igual(a.descricao, b.descricao) && igual(a.raw, b.raw) && igual(a.urlServidor, b.urlServidor)
        && igual(a.fonteServidor, b.fonteServidor) && a.fato_relevante == b.fato_relevante;
}

bool operator==(const NoticiasResposta& a, const NoticiasResposta& b)
{
    return igual(a.artigos, b.artigos) && a.total == b.total && igual(a.tickers_carteira, b.tickers_carteira)
        && igual(a.escopo, b.escopo);
}

bool operator==(const NoticiasResumo::PorTicker::Ultima& a, const NoticiasResumo::PorTicker::Ultima& b)
{
    return igual(a.titulo, b.titulo) && igual(a.publicado_em, b.publicado_em);
}

bool operator==(const NoticiasResumo::PorTicker& a, const NoticiasResumo::PorTicker& b)
{
    return igual(a.ticker, b.ticker) && a.n == b.n && a.fatos == b.fatos && a.alto == b.alto
        && igual(a.assunto, b.assunto) && igual(a.ultima, b.ultima);
}

bool operator==(const NoticiasResumo& a, const NoticiasResumo& b)
{
    return a.janela_dias == b.janela_dias && a.total == b.total
        && a.ativos_com_noticia == b.ativos_com_noticia && a.alto == b.alto
        && a.fatos_relevantes == b.fatos_relevantes && igual(a.por_ticker, b.por_ticker)
        && igual(a.atencao, b.atencao) && igual(a.gerado_em, b.gerado_em);
}

bool operator==(const FiltroNoticias& a, const FiltroNoticias& b)
{
    return a.escopo == b.escopo && igual(a.ticker, b.ticker) && igual(a.busca, b.busca)
        && igual(a.impacto, b.impacto) && igual(a.tags, b.tags) && a.pagina == b.pagina
        && a.limite == b.limite;
}

std::optional<QString> Artigo::tickerPrincipal() const
{
    if (contemTicker(tickers_em_carteira))
        return tickers_em_carteira->first();
    if (contemTicker(tickers))
        return tickers->first();
    return std::nullopt;
}

std::optional<QString> Artigo::fonte() const
{
    // The server's own name wins unless it is blank after trimming; then the raw code is tried.
    if (fonteServidor) {
        QString aparada = Texto::aparado(*fonteServidor);
        if (!aparada.isEmpty())
            return aparada;
    }
    // A raw code that is not empty settles the answer, known or not, so the category is not
    // consulted after it. An unknown "agencia norte" shows as "Agencia Norte".
    if (raw && raw->fonte && !raw->fonte->isEmpty()) {
        if (auto nome = nomeFonte(*raw->fonte))
            return nome;
        return capitalizado(*raw->fonte);
    }
    // A category is never shown as it is: only a known source name.
    if (categoria)
        return nomeFonte(*categoria);
    return std::nullopt;
}

std::optional<QDateTime> Artigo::publicadoEm() const
{
    if (!publicado_em)
        return std::nullopt;
    return DataISO::ler(*publicado_em);
}

// One sign is enough: the raw source, the category, or a canonical link ending in ".pdf", each in
// any letter case. The link is compared as plain text, so "a.pdf?v=1" does not match.
bool Artigo::ehCVM() const
{
    if (raw && raw->fonte && raw->fonte->toLower() == u"cvm")
        return true;
    if (categoria && categoria->toLower() == u"cvm")
        return true;
    return url_canonica && url_canonica->toLower().endsWith(u".pdf");
}

QString Artigo::identificador() const
{
    if (id)
        return id->texto;
    if (url_canonica)
        return *url_canonica;
    if (titulo)
        return *titulo;
    // Nothing names the article: its content does. A random identity would
    // change on every call and lists would lose their selection and redraw.
    // Writing never fails here (no numbers), and the normal form makes equal
    // articles give equal identities.
    const QByteArray escrito = Json::codificar(*this).valorOu(QByteArray());
    const QByteArray conteudo = QString::fromUtf8(escrito).normalized(QString::NormalizationForm_C).toUtf8();
    QByteArray bytes = QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).first(16);
    // Shaped as a UUID (version 8: custom) like any other row identity.
    bytes[6] = char((uchar(bytes[6]) & 0x0F) | 0x80);
    // Sets the two top bits of byte 8 to 10, the standard UUID variant, and keeps the other six:
    // 0xFF becomes 0xBF.
    bytes[8] = char((uchar(bytes[8]) & 0x3F) | 0x80);
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUrl> Artigo::linkParaAbrir() const
{
    // The server's link is preferred. One that is missing, malformed, relative or of another
    // scheme does not end the search: with "/noticia/1" there, the canonical link still gets its
    // turn.
    for (const std::optional<QString>* candidato : { &urlServidor, &url_canonica }) {
        if (!*candidato)
            continue;
        const QUrl url(**candidato, QUrl::StrictMode);
        if (!url.isValid() || url.isRelative())
            continue;
        const QString esquema = url.scheme().toLower();
        if (esquema == u"https" || esquema == u"http")
            return url;
    }
    return std::nullopt;
}

QString Artigo::semEntidades(const QString& texto)
{
    // Both kinds of reference start with "&", so a text without one needs no work.
    if (!texto.contains(u'&'))
        return texto;
    // "&amp;" last: a doubly escaped "&amp;lt;" shows as the text "&lt;" the
    // server meant, not as a sign.
    static constexpr std::pair<QStringView, QStringView> nomeadas[] = {
        { u"&quot;", u"\"" },
        { u"&#039;", u"'" },
        { u"&apos;", u"'" },
        { u"&lt;", u"<" },
        { u"&gt;", u">" },
        { u"&nbsp;", u" " },
        { u"&amp;", u"&" },
    };
    QString t = texto;
    for (const auto& [referencia, caractere] : nomeadas)
        t.replace(referencia.toString(), caractere.toString());
    // Runs on the result of the named pass, so an escaped numeric reference is decoded fully:
    // "&amp;#65;" becomes "&#65;" and then "A".
    return decodificarNumericas(t);
}

std::optional<QString> Artigo::nomeFonte(const QString& codigo)
{
    static constexpr std::pair<QStringView, QStringView> nomes[] = {
        { u"infomoney", u"InfoMoney" },
        { u"moneytimes", u"Money Times" },
        { u"braziljournal", u"Brazil Journal" },
        { u"suno", u"Suno" },
        { u"cvm", u"CVM" },
    };
    // Letter case is the only difference forgiven; the code is not trimmed, so a space around it
    // makes it unknown.
    const QString minusculo = codigo.toLower();
    for (const auto& [chave, nome] : nomes)
        if (minusculo == chave)
            return nome.toString();
    return std::nullopt;
}

QList<std::pair<QString, QString>> FiltroNoticias::consulta() const
{
    QList<std::pair<QString, QString>> itens;
    // Out-of-range values are pulled to the nearest bound, not refused: a limit of 0 goes out as
    // 1, 200 as 50, and page 0 as page 1.
    itens.append({ QStringLiteral("limit"), QString::number(std::clamp<qint64>(limite, 1, 50)) });
    itens.append({ QStringLiteral("page"), QString::number(std::max<qint64>(pagina, 1)) });
    // The portfolio scope is sent as no item at all; only the market scope is named.
    if (escopo == Escopo::mercado)
        itens.append({ QStringLiteral("escopo"), QStringLiteral("mercado") });
    // A ticker that is blank after trimming adds no item, the same as an absent one; " petr4 " is
    // sent as "PETR4".
    if (ticker) {
        const QString t = Texto::aparado(*ticker).toUpper();
        if (!t.isEmpty())
            itens.append({ QStringLiteral("ticker"), t });
    }
    if (busca) {
        const QString q = busca->trimmed();
        // Trimmed before the cut, so leading spaces do not use up part of the 80.
        if (!q.isEmpty())
            itens.append({ QStringLiteral("q"), Texto::primeiros(q, 80) });
    }
    if (impacto && !impacto->isEmpty())
        itens.append({ QStringLiteral("impacto"), *impacto });
    // Empty tags are dropped before joining, which keeps stray commas out: "a", "" and "b" give
    // "a,b".
    QStringList marcadas;
    for (const QString& tag : tags)
        if (!tag.isEmpty())
            marcadas.append(tag);
    if (!marcadas.isEmpty())
        itens.append({ QStringLiteral("tags"), marcadas.join(u',') });
    return itens;
}
