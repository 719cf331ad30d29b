/*
 * Reads CSV statements and holds the number, ticker and trimming rules that the workbook reader
 * uses too. csv takes the first non-blank line as the header, derives the separator and column
 * positions from it, and then visits the rows one at a time until the line limit. Rows and cells
 * are views into the input text, so it must stay alive and unchanged while they are in use. Text
 * that is no number becomes 0, and a malformed ticker becomes a skipped line, so one bad row does
 * not stop the reading.
 */
#include "Base/Texto.h"
#include "Importacao/LeitorImportacao.h"

#include <QCoreApplication>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace LeitorImportacao {

namespace {

    bool vazia(QStringView linha)
    {
        for (QChar c : linha)
            if (!c.isSpace())
                return false;
        return true;
    }

    // The lines that hold anything but white space, one at a time.
    class Linhas {
    public:
        explicit Linhas(QStringView texto) : m_texto(texto) { }

        std::optional<QStringView> proxima()
        {
            // The start moves past each break, so after the last line it stands at size + 1 and
            // the loop ends. Two break characters in a row only yield an empty line, which is
            // skipped, so pairs need no special case.
            while (m_inicio <= m_texto.size()) {
                qsizetype fim = m_inicio;
                while (fim < m_texto.size() && !Texto::quebraDeLinha(m_texto[fim]))
                    ++fim;
                const QStringView linha = m_texto.mid(m_inicio, fim - m_inicio);
                m_inicio = fim + 1;
                if (!vazia(linha))
                    return linha;
            }
            return std::nullopt;
        }

    private:
        QStringView m_texto;
        qsizetype m_inicio = 0;
    };

    // Removes every quote, inner ones included, not just a surrounding pair.
    QString semAspas(QStringView s)
    {
        QString saida;
        saida.reserve(s.size());
        for (QChar c : s)
            if (c != u'"' && c != u'\'')
                saida.append(c);
        return saida;
    }

    QString celulaDados(QStringView bruta)
    {
        // Trimming comes first, so spaces inside the quotes remain. numero drops them itself, but
        // a header name keeps them.
        return semAspas(Texto::aparadoVista(bruta));
    }

    // The ticker of a cell: without quotes, upper-cased and trimmed. A
    // plain ASCII cell, the usual one, is worked on the stack: a file of
    // millions of bad rows then costs no allocation per row.
    class TickerDaCelula {
    public:
        explicit TickerDaCelula(QStringView bruta)
        {
            const QStringView v = Texto::aparadoVista(bruta);
            // Text beyond ASCII needs Qt's upper-casing, which may change the length ("ß" becomes
            // "SS"), so it takes the slower path through a string.
            if (std::any_of(v.begin(), v.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
                m_texto = Texto::aparado(semAspas(v).toUpper());
                m_vista = m_texto;
                return;
            }
            for (QChar c : v) {
                const char16_t u = c.unicode();
                if (u != u'"' && u != u'\'')
                    m_ascii.append(u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u);
            }
            // A second trim, for spaces that stood inside the quotes: a cell holding " abcd4 " in
            // quotes ends as ABCD4.
            const auto branco = [](char16_t u) { return u == u' ' || u == u'\t'; };
            qsizetype inicio = 0;
            qsizetype fim = m_ascii.size();
            while (inicio < fim && branco(m_ascii[inicio]))
                ++inicio;
            while (fim > inicio && branco(m_ascii[fim - 1]))
                --fim;
            m_vista = QStringView(m_ascii.constData() + inicio, fim - inicio);
        }

        // m_vista points into this object's own buffers, so a copied or moved object would still
        // look at the old one. For the same reason vista() is valid only while the object lives.
        Q_DISABLE_COPY_MOVE(TickerDaCelula)

        QStringView vista() const { return m_vista; }

    private:
        QVarLengthArray<char16_t, 32> m_ascii;
        QString m_texto;
        QStringView m_vista;
    };

    // Zero-based positions in a row; an absent one means the header has no such column. Only
    // ticker is required.
    struct Colunas {
        std::optional<qsizetype> ticker, qtd, pm;
    };

    bool umDe(const QString& nome, std::initializer_list<QStringView> nomes)
    {
        return std::any_of(nomes.begin(), nomes.end(), [&](QStringView n) { return nome == n; });
    }

    // Each column is the first header cell, from the left, with one of its names.
    Colunas colunas(QStringView cabecalho, QChar separador)
    {
        Colunas c;
        qsizetype i = 0;
        for (QStringView bruta : cabecalho.tokenize(separador)) {
            const QString nome = celulaDados(bruta).toLower();
            if (!c.ticker && umDe(nome, { u"ticker", u"código", u"codigo", u"ativo" }))
                c.ticker = i;
            if (!c.qtd && umDe(nome, { u"qtd", u"quantidade", u"qty" }))
                c.qtd = i;
            if (!c.pm && umDe(nome, { u"pm", u"preco_medio", u"preço médio", u"preco medio", u"custo" }))
                c.pm = i;
            // Advances for unknown headers too, or the later positions would shift:
            // "Ticker;Data;Qtd" must give 0 for the ticker and 2 for the quantity.
            ++i;
        }
        return c;
    }

    // The cell of a row in one column; empty when the row is shorter.
    QStringView celulaEm(QStringView linha, QChar separador, std::optional<qsizetype> coluna)
    {
        if (!coluna)
            return {};
        qsizetype i = 0;
        // Walks the row from its start for each column asked for, which avoids building a list of
        // cells.
        for (QStringView celula : linha.tokenize(separador)) {
            if (i == *coluna)
                return celula;
            ++i;
        }
        return {};
    }

} // namespace

LinhaIgnorada excesso()
{
    return LinhaIgnorada { QStringLiteral("-"),
        QCoreApplication::translate(
            "LeitorImportacao", "Over the limit of %1 rows: only the first %2 come in")
            .arg(limiteLinhas)
            .arg(limiteLinhas) };
}

Resultado<PreviaImportacao, ErroImportacao> csv(const QString& entrada)
{
    QStringView texto(entrada);
    // A byte order mark left in place would become part of the first header name, and "ticker"
    // would no longer match.
    if (texto.startsWith(QChar(0xFEFF)))
        texto = texto.mid(1);
    Linhas linhas(texto);
    // A header with no data row after it counts as a file without assets.
    const auto cabecalho = linhas.proxima();
    auto linha = linhas.proxima();
    if (!cabecalho || !linha)
        return falha(ErroImportacao::semAtivos({}));

    // One semicolon in the header settles the separator for the whole file. It is preferred over
    // the comma because the cells may then hold decimal commas, as in "ABCD4;10;12,50".
    const QChar separador = cabecalho->contains(u';') ? u';' : u',';
    const Colunas col = colunas(*cabecalho, separador);
    if (!col.ticker)
        return falha(ErroImportacao(ErroImportacao::semColunaTicker));

    PreviaImportacao previa;
    const QString formatoInvalido = QCoreApplication::translate("LeitorImportacao", "Invalid format");
    qsizetype dados = 0; // data rows, blank lines not counted
    // Only accepted lines count towards this limit. On leaving because of it, linha holds the
    // first unread row, where the counting loop below carries on.
    for (; linha && previa.linhas.size() < limiteLinhas; linha = linhas.proxima()) {
        ++dados;
        const TickerDaCelula celula(celulaEm(*linha, separador, col.ticker));
        const QStringView ticker = celula.vista();
        // A row with an empty ticker cell is passed over without a note.
        if (ticker.isEmpty())
            continue;
        if (!tickerValido(ticker)) {
            if (previa.ignoradas.size() < limiteIgnoradas)
                previa.ignoradas.append({ ticker.toString(), formatoInvalido });
            continue;
        }
        const double qtd = col.qtd ? numero(celulaDados(celulaEm(*linha, separador, col.qtd))) : 0;
        const double pm = col.pm ? numero(celulaDados(celulaEm(*linha, separador, col.pm))) : 0;
        // A ticker that appears twice gives two lines here; unlike in LeitorB3, nothing is added
        // up.
        previa.linhas.append({ .ticker = ticker.toString(), .qtd = qtd, .pm = pm });
    }
    // Later rows are not read, only counted for the note.
    for (; linha && dados <= limiteLinhas; linha = linhas.proxima())
        ++dados;
    // Counting stops at one over the limit, which is enough to decide. The note is added without
    // testing limiteIgnoradas, so a full list of skipped rows cannot crowd it out.
    if (dados > limiteLinhas)
        previa.ignoradas.append(excesso());
    return limitada(std::move(previa));
}

PreviaImportacao limitada(PreviaImportacao previa)
{
    for (PreviaImportacao::Linha& l : previa.linhas) {
        l.ticker = Texto::cortado(l.ticker, Texto::Limite::codigo);
        if (l.nome)
            l.nome = Texto::cortado(*l.nome, Texto::Limite::nome);
    }
    // A rejected ticker is whatever the cell held, of any length, so it is cut as well.
    for (LinhaIgnorada& l : previa.ignoradas)
        l.ticker = Texto::cortado(l.ticker, Texto::Limite::codigo);
    return previa;
}

// Reads both Brazilian and plain notation: "R$ 1.234,56" gives 1234.56 and "12.5" gives 12.5.
// Empty text, a lone "-" and text that does not start as a number give 0.
double numero(QStringView entrada)
{
    QString t;
    t.reserve(entrada.size());
    for (QChar c : Texto::aparadoVista(entrada)) {
        if (c == u'R' || c == u'$' || c == u'%' || c == u'"' || c == u'\'' || c == QChar(0xA0) || c.isSpace())
            continue;
        t.append(c);
    }
    if (t.isEmpty() || t == u"-")
        return 0;
    if (t.contains(u',')) {
        // The dots must go before the comma becomes one, or the new decimal point would be removed
        // too. Only the first comma is changed, so "1,2,3" becomes "1.2,3" and reads as 1.2.
        t.remove(u'.');
        t.replace(t.indexOf(u','), 1, u'.');
    } else if (t.contains(u'.')) {
        const QList<QStringView> pedacos = QStringView(t).split(u'.');
        const auto tresDigitos = [](QStringView p) {
            return p.size() == 3 && std::all_of(p.begin(), p.end(), Texto::digitoAscii);
        };
        // Without a comma, a dot may mean thousands or decimals. "1.234.567" and "1.234" lose
        // their dots, while "1.5" and "1234.567" keep theirs, since no thousands grouping looks
        // like that.
        if (pedacos.size() >= 3 || (pedacos.size() == 2 && tresDigitos(pedacos[1]) && pedacos[0].size() <= 3))
            t.remove(u'.');
    }
    return prefixoNumerico(t);
}

double prefixoNumerico(QStringView s)
{
    // [+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)? at the very start
    qsizetype i = 0;
    const qsizetype n = s.size();
    const auto digito = [&](qsizetype k) { return k < n && s[k].isDigit(); };
    const auto digitos = [&](qsizetype k) {
        while (digito(k))
            ++k;
        return k;
    };
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    if (digito(i)) {
        i = digitos(i);
        if (i < n && s[i] == u'.')
            i = digitos(i + 1);
    } else if (i < n && s[i] == u'.' && digito(i + 1)) {
        i = digitos(i + 1);
    } else {
        return 0;
    }
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        // j looks ahead and i moves only when a digit follows, so "10e" and "10e+" both read as
        // 10.
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (digito(j))
            i = digitos(j);
    }

    const QStringView casado = s.first(i);
    QByteArray ascii;
    ascii.reserve(casado.size());
    for (QChar c : casado) {
        if (c.unicode() > 0x7F)
            return 0; // digits of another script: the conversion refuses them
        ascii.append(char(c.unicode()));
    }
    const char* inicio = ascii.constData();
    const char* fim = inicio + ascii.size();
    // from_chars accepts a leading minus but not a plus. Reading *inicio is valid because the
    // match holds at least one digit.
    if (*inicio == '+')
        ++inicio;
    double d = 0;
    // from_chars ignores the locale, so the dot is the decimal point whatever the system's
    // language.
    const auto r = std::from_chars(inicio, fim, d);
    // Out of range counts as refused: a quantity or price is never infinite.
    if (r.ec != std::errc() || !std::isfinite(d))
        return 0;
    return d;
}

bool tickerValido(QStringView t)
{
    // The length test also keeps the indexes below in range. The accepted shape is four letters
    // and one or two digits, as in ABCD4 or ABCD11. Lower case fails, so callers must convert the
    // text first.
    if (t.size() != 5 && t.size() != 6)
        return false;
    for (qsizetype i = 0; i < 4; ++i)
        if (!Texto::letraMaiusculaAscii(t[i]))
            return false;
    for (qsizetype i = 4; i < t.size(); ++i)
        if (!Texto::digitoAscii(t[i]))
            return false;
    return true;
}

} // namespace LeitorImportacao
