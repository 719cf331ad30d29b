#include "Importacao/PlanilhaXLSX.h"

#include "Base/Texto.h"
#include "Importacao/AnalisadorXml.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

QString Celula::textoBruto() const
{
    return ehTexto() ? std::get<0>(m_valor) : QString();
}

double Celula::numero() const
{
    return ehNumero() ? std::get<1>(m_valor) : 0.0;
}

QString Celula::texto() const
{
    if (ehTexto())
        return std::get<0>(m_valor);
    const double d = std::get<1>(m_valor);
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, r.ptr - buf);
}

namespace PlanilhaXLSX {

Linha::Linha(std::initializer_list<Par> pares)
{
    for (const Par& p : pares)
        insert(p.first, p.second);
}

const Celula* Linha::celula(QStringView nome) const
{
    for (const Par& p : m_pares)
        if (p.first == nome)
            return &p.second;
    return nullptr;
}

void Linha::insert(const QString& nome, Celula celula)
{
    for (Par& p : m_pares) {
        if (p.first == nome) {
            p.second = std::move(celula);
            return;
        }
    }
    m_pares.emplace_back(nome, std::move(celula));
}

Linha Linha::deParesDistintos(std::vector<Par> pares)
{
    Linha l;
    l.m_pares = std::move(pares);
    return l;
}

bool operator==(const Linha& a, const Linha& b)
{
    if (a.size() != b.size())
        return false;
    for (const Linha::Par& p : a.m_pares) {
        const Celula* outra = b.celula(p.first);
        if (!outra || !(*outra == p.second))
            return false;
    }
    return true;
}

// What a Livro holds lives outside the anonymous namespace: a unity build
// sees this file as included, where such members would have no linkage.
namespace detalhe {

    using Xml = AnalisadorXml;

    // Where a sheet's shared-string cells find their text.
    class FonteTextos {
    public:
        virtual ~FonteTextos() = default;
        virtual std::optional<QString> texto(qint64 indice) = 0;
    };

    // The shared-strings part, as UTF-8 bytes and one range per item.
    class ColetorTextos final {
    public:
        void inicio(const char* nome, const char**)
        {
            const char* l = Xml::local(nome);
            if (Xml::eh(l, "si")) {
                // A new item starts empty; text collected since the last
                // item ended belongs to none.
                m_bytes.truncate(m_fimGuardado);
                m_inicioAtual = m_bytes.size();
            } else if (Xml::eh(l, "t")) {
                m_emT = true;
            } else if (Xml::eh(l, "rPh")) {
                m_emFonetica = true;
            }
        }
        void fim(const char* nome)
        {
            const char* l = Xml::local(nome);
            if (Xml::eh(l, "t")) {
                m_emT = false;
            } else if (Xml::eh(l, "rPh")) {
                m_emFonetica = false;
            } else if (Xml::eh(l, "si")) {
                // The part is at most 30 MiB: positions fit 32 bits.
                m_itens.push_back({ quint32(m_inicioAtual), quint32(m_bytes.size()) });
                m_fimGuardado = m_bytes.size();
            }
        }
        void texto(const char* s, int n)
        {
            if (m_emT && !m_emFonetica)
                m_bytes.append(s, n);
        }

        qint64 quantos() const { return qint64(m_itens.size()); }
        qint64 bytes(qint64 i) const { return qint64(m_itens[size_t(i)].second - m_itens[size_t(i)].first); }
        QString item(qint64 i) const
        {
            const auto [inicio, fim] = m_itens[size_t(i)];
            return QString::fromUtf8(m_bytes.constData() + inicio, qsizetype(fim - inicio));
        }

    private:
        QByteArray m_bytes;
        std::vector<std::pair<quint32, quint32>> m_itens;
        qsizetype m_inicioAtual = 0;
        qsizetype m_fimGuardado = 0;
        bool m_emT = false;
        bool m_emFonetica = false;
    };

    // The shared strings of a workbook, parsed only as far as a cell asks.
    class TextosDoLivro final : public FonteTextos {
    public:
        // `parte` is null when the workbook has no shared strings.
        TextosDoLivro(const QByteArray& arquivo, const ZipLeve::Local* parte, Xml::Trabalho* trabalho)
            : m_analisador(trabalho), m_trabalho(trabalho)
        {
            m_analisador.eventos(m_coletor);
            if (!parte)
                return;
            m_leitor.emplace(arquivo, *parte);
            m_analisador.fonte(
                [this](char* destino, qint64 espaco) { return m_leitor->ler(destino, espaco); },
                [this, &arquivo, local = *parte] { m_leitor.emplace(arquivo, local); });
        }

        std::optional<QString> texto(qint64 indice) override
        {
            while (indice >= m_coletor.quantos() && m_analisador.avancar()) { }
            if (indice < 0 || indice >= m_coletor.quantos())
                return std::nullopt;
            // One far past the bound is refused before it is decoded.
            if (m_trabalho && !m_trabalho->cabe(m_coletor.bytes(indice)))
                return std::nullopt;
            // Cells name the same few strings again and again: each is
            // decoded once.
            if (m_decodificados.size() <= size_t(indice))
                m_decodificados.resize(size_t(m_coletor.quantos()));
            QString& t = m_decodificados[size_t(indice)];
            if (t.isNull())
                t = m_coletor.item(indice);
            if (m_trabalho)
                m_trabalho->contar(t.size());
            return t;
        }

    private:
        std::optional<ZipLeve::Leitor> m_leitor;
        ColetorTextos m_coletor;
        Xml m_analisador;
        std::vector<QString> m_decodificados;
        Xml::Trabalho* m_trabalho;
    };

} // namespace detalhe

namespace {

    using Xml = AnalisadorXml;
    using namespace detalhe;

    constexpr qsizetype tamanhoPedaco = 64 * 1024;

    // Feeds a part held in memory to a parser, a piece at a time.
    void alimentarTudo(Xml& analisador, QByteArrayView xml)
    {
        qsizetype pos = 0;
        analisador.fonte(
            [&](char* destino, qint64 espaco) {
                const qsizetype n = std::min(qsizetype(espaco), xml.size() - pos);
                if (n > 0) // an empty view may have no data at all
                    std::memcpy(destino, xml.data() + pos, size_t(n));
                pos += n;
                return qint64(n);
            },
            [&] { pos = 0; });
        while (analisador.avancar()) { }
    }

    // Feeds a part read from the archive, a piece at a time.
    void alimentarTudo(Xml& analisador, const QByteArray& arquivo, const ZipLeve::Local& local)
    {
        std::optional<ZipLeve::Leitor> leitor(std::in_place, arquivo, local);
        analisador.fonte([&](char* destino, qint64 espaco) { return leitor->ler(destino, espaco); },
            [&] { leitor.emplace(arquivo, local); });
        while (analisador.avancar()) { }
    }

    template <size_t N> const char* atributo(const char** atributos, const char (&nome)[N])
    {
        for (int i = 0; atributos[i]; i += 2)
            if (Xml::eh(atributos[i], nome))
                return atributos[i + 1];
        return nullptr;
    }

    // The ASCII text of a value, or nothing when it holds anything else.
    bool ascii(QStringView s, QVarLengthArray<char, 64>& saida)
    {
        saida.resize(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            if (c > 0x7F)
                return false;
            saida[i] = char(c);
        }
        return true;
    }

    std::optional<qint64> inteiro(const char* inicio, const char* fim)
    {
        qint64 n = 0;
        if (inicio != fim && *inicio == '+') {
            ++inicio;
            if (inicio != fim && *inicio == '-')
                return std::nullopt;
        }
        const auto r = std::from_chars(inicio, fim, n);
        if (r.ec != std::errc() || r.ptr != fim || inicio == fim)
            return std::nullopt;
        return n;
    }

    // Point as decimal separator, optional sign and exponent, nothing else.
    // `b` holds the text followed by a terminating zero.
    std::optional<double> decimal(const QVarLengthArray<char, 64>& b)
    {
        const char* inicio = b.constData();
        const char* fim = inicio + b.size() - 1;
        if (inicio == fim)
            return std::nullopt;
        if (*inicio == '+') {
            ++inicio;
            if (inicio != fim && *inicio == '-')
                return std::nullopt;
        }
        double d = 0;
        const auto r = std::from_chars(inicio, fim, d);
        if (r.ptr != fim || inicio == fim)
            return std::nullopt;
        if (r.ec == std::errc::result_out_of_range) {
            // The usual conversion gives infinity or zero here.
            return std::strtod(b.constData(), nullptr);
        }
        if (r.ec != std::errc())
            return std::nullopt;
        return d;
    }

    // A cell's value as collected from the part: UTF-8. Trimming and reading
    // a number work on the bytes when they are ASCII, the usual case; any
    // other text goes through the same rules on its decoded form.
    struct Valor {
        std::string bytes;

        bool soAscii() const
        {
            return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        }

        // The trimmed ASCII text, zero-terminated; false when the value
        // holds anything but ASCII once trimmed.
        bool aparadoAscii(QVarLengthArray<char, 64>& saida) const
        {
            if (soAscii()) {
                const auto branco = [](char c) { return c == ' ' || c == '\t'; };
                const char* inicio = bytes.data();
                const char* fim = inicio + bytes.size();
                while (inicio != fim && branco(*inicio))
                    ++inicio;
                while (fim != inicio && branco(*(fim - 1)))
                    --fim;
                saida.clear();
                saida.append(inicio, qsizetype(fim - inicio));
            } else {
                const QString texto = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
                if (!ascii(Texto::aparadoVista(texto), saida))
                    return false;
            }
            saida.append('\0');
            return true;
        }

        QString texto() const { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }
    };

    class TextosEmLista final : public FonteTextos {
    public:
        explicit TextosEmLista(const QStringList& textos) : m_textos(textos) { }
        std::optional<QString> texto(qint64 indice) override
        {
            if (indice < 0 || indice >= m_textos.size())
                return std::nullopt;
            return m_textos.at(qsizetype(indice));
        }

    private:
        const QStringList& m_textos;
    };

    using LinhaColunas = std::vector<std::pair<int, Celula>>;

    // Cells in ascending columns, a later cell of a column replacing an
    // earlier one. Cells usually come in order; others are sorted once at the
    // end of the row, so no row costs more than n log n.
    void emOrdem(LinhaColunas& linha)
    {
        const auto foraDeOrdem = [](const auto& a, const auto& b) { return a.first >= b.first; };
        if (std::adjacent_find(linha.begin(), linha.end(), foraDeOrdem) == linha.end())
            return;
        // Column, then position in the row: equal columns keep their order.
        std::vector<std::pair<int, size_t>> ordem;
        ordem.reserve(linha.size());
        for (size_t i = 0; i < linha.size(); ++i)
            ordem.emplace_back(linha[i].first, i);
        std::sort(ordem.begin(), ordem.end());
        LinhaColunas saida;
        saida.reserve(linha.size());
        for (const auto& [coluna, i] : ordem) {
            if (!saida.empty() && saida.back().first == coluna)
                saida.back().second = std::move(linha[i].second);
            else
                saida.push_back(std::move(linha[i]));
        }
        linha = std::move(saida);
    }

    // `coluna` over the UTF-8 of an attribute: only A to Z count, and those
    // are single bytes there too.
    std::optional<int> colunaUtf8(const char* referencia)
    {
        qint64 n = 0;
        const char* i = referencia;
        for (; *i >= 'A' && *i <= 'Z'; ++i) {
            n = n * 26 + (*i - 'A' + 1);
            if (n > ultimaColuna + 1)
                return std::nullopt;
        }
        if (i == referencia)
            return std::nullopt;
        return int(n - 1);
    }

    // The type attribute of a cell.
    enum class Tipo { nenhum, compartilhado, texto, booleano, erro };

    Tipo tipoDe(const char* t)
    {
        if (!t)
            return Tipo::nenhum;
        if (Xml::eh(t, "s"))
            return Tipo::compartilhado;
        if (Xml::eh(t, "inlineStr") || Xml::eh(t, "str"))
            return Tipo::texto;
        if (Xml::eh(t, "b"))
            return Tipo::booleano;
        if (Xml::eh(t, "e"))
            return Tipo::erro;
        return Tipo::nenhum; // n, d and anything else read as numbers
    }

    // A text written in the sheet, counted against the bounds of a reading.
    std::optional<Celula> textoDe(const Valor& valor, Xml::Trabalho* trabalho)
    {
        if (trabalho && !trabalho->cabe(qint64(valor.bytes.size())))
            return std::nullopt;
        QString t = valor.texto();
        if (trabalho)
            trabalho->contar(t.size());
        return Celula::deTexto(std::move(t));
    }

    std::optional<Celula> celula(Tipo tipo, const Valor& valor, FonteTextos& textos, Xml::Trabalho* trabalho)
    {
        if (tipo == Tipo::compartilhado) {
            QVarLengthArray<char, 64> b;
            if (!valor.aparadoAscii(b))
                return std::nullopt;
            const auto indice = inteiro(b.constData(), b.constData() + b.size() - 1);
            if (!indice)
                return std::nullopt;
            if (auto t = textos.texto(*indice))
                return Celula::deTexto(std::move(*t));
            return std::nullopt;
        }
        if (tipo == Tipo::texto)
            return textoDe(valor, trabalho);
        if (tipo == Tipo::booleano)
            return Celula::deTexto(valor.bytes == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        if (tipo == Tipo::erro)
            return std::nullopt;
        if (valor.bytes.empty())
            return std::nullopt;
        QVarLengthArray<char, 64> b;
        if (valor.aparadoAscii(b)) {
            if (const auto d = decimal(b))
                return Celula::deNumero(*d);
        }
        return textoDe(valor, trabalho);
    }

    bool temConteudo(const LinhaColunas& linha)
    {
        return std::any_of(linha.begin(), linha.end(),
            [](const auto& par) { return par.second.ehNumero() || !par.second.textoBruto().isEmpty(); });
    }

    // The events of one worksheet part. The first row with content is the
    // header; every later row with content goes out keyed by header text as
    // soon as it ends.
    class Folha final {
    public:
        Folha(FonteTextos& textos, const Livro::Destino& destino, Xml& analisador, Xml::Trabalho* trabalho)
            : m_textos(textos), m_destino(destino), m_analisador(analisador), m_trabalho(trabalho)
        {
        }

        void inicio(const char* nome, const char** atributos)
        {
            const char* l = Xml::local(nome);
            if (Xml::eh(l, "row")) {
                m_linha.clear();
                m_proximaColuna = 0;
            } else if (Xml::eh(l, "c")) {
                std::optional<int> c;
                if (const char* r = atributo(atributos, "r"))
                    c = colunaUtf8(r);
                // Without a usable reference a cell follows the previous one.
                m_colunaAtual = c ? *c : m_proximaColuna;
                m_proximaColuna = m_colunaAtual + 1;
                m_tipo = tipoDe(atributo(atributos, "t"));
                m_valor.bytes.clear();
            } else if (Xml::eh(l, "v") || Xml::eh(l, "t")) {
                m_emValor = true;
            }
        }

        void fim(const char* nome)
        {
            const char* l = Xml::local(nome);
            if (Xml::eh(l, "v") || Xml::eh(l, "t")) {
                m_emValor = false;
            } else if (Xml::eh(l, "c")) {
                if (auto cel = celula(m_tipo, m_valor, m_textos, m_trabalho))
                    m_linha.emplace_back(m_colunaAtual, std::move(*cel));
                if (m_trabalho && m_trabalho->excedido)
                    m_analisador.parar();
            } else if (Xml::eh(l, "row")) {
                emOrdem(m_linha);
                if (temConteudo(m_linha))
                    m_temCabecalho ? entregar() : cabecalho();
                m_linha.clear();
            }
        }

        void texto(const char* s, int n)
        {
            if (m_emValor)
                m_valor.bytes.append(s, size_t(n));
        }

    private:
        // The header names its columns; a repeated name gets _1, _2 ...
        // Names can still meet (Qtd, Qtd, Qtd_1): each column points at the
        // slot of its name, and within a row the later cell of a slot
        // replaces the earlier.
        void cabecalho()
        {
            m_temCabecalho = true;
            QHash<QString, int> vistos;
            QHash<QString, int> slots;
            for (const auto& [col, cel] : m_linha) {
                const QString texto = cel.texto();
                int& vezes = vistos[texto];
                const QString nome = vezes == 0 ? texto : texto + u'_' + QString::number(vezes);
                ++vezes;
                m_colunas.push_back(col);
                const auto ja = slots.constFind(nome);
                if (ja != slots.cend()) {
                    m_slotDaColuna.push_back(*ja);
                } else {
                    slots.insert(nome, int(m_nomes.size()));
                    m_slotDaColuna.push_back(int(m_nomes.size()));
                    m_nomes.append(nome);
                }
            }
            m_linhaDoSlot.assign(size_t(m_nomes.size()), -1);
            m_posicaoDoSlot.assign(size_t(m_nomes.size()), 0);
        }

        int slotDa(int coluna) const
        {
            const auto it = std::lower_bound(m_colunas.begin(), m_colunas.end(), coluna);
            if (it == m_colunas.end() || *it != coluna)
                return -1;
            return m_slotDaColuna[size_t(it - m_colunas.begin())];
        }

        void entregar()
        {
            ++m_numero;
            std::vector<Linha::Par> pares;
            pares.reserve(m_linha.size());
            for (auto& [col, cel] : m_linha) {
                const int slot = slotDa(col);
                if (slot < 0)
                    continue;
                if (m_linhaDoSlot[size_t(slot)] == m_numero) {
                    pares[m_posicaoDoSlot[size_t(slot)]].second = std::move(cel);
                } else {
                    m_linhaDoSlot[size_t(slot)] = m_numero;
                    m_posicaoDoSlot[size_t(slot)] = pares.size();
                    pares.emplace_back(m_nomes.at(slot), std::move(cel));
                }
            }
            if (!m_destino(Linha::deParesDistintos(std::move(pares))))
                m_analisador.parar();
        }

        FonteTextos& m_textos;
        const Livro::Destino& m_destino;
        Xml& m_analisador;
        Xml::Trabalho* m_trabalho;

        LinhaColunas m_linha;
        // Bounded by the number of cells in the part, far below INT_MAX.
        int m_colunaAtual = 0;
        int m_proximaColuna = 0;
        Tipo m_tipo = Tipo::nenhum;
        Valor m_valor;
        bool m_emValor = false;

        bool m_temCabecalho = false;
        std::vector<int> m_colunas; // the header's, ascending
        std::vector<int> m_slotDaColuna; // parallel to m_colunas
        QStringList m_nomes; // one per slot
        std::vector<int> m_linhaDoSlot;
        std::vector<size_t> m_posicaoDoSlot;
        int m_numero = 0; // data rows handed out
    };

    // Relationship id to target, the later of two equal ids winning; only
    // the ids asked for are kept.
    struct Relacoes {
        const QSet<QByteArray>& procuradas;
        QHash<QByteArray, QString> mapa;

        void inicio(const char* nome, const char** atributos)
        {
            if (!Xml::eh(Xml::local(nome), "Relationship"))
                return;
            const char* id = atributo(atributos, "Id");
            const char* alvo = atributo(atributos, "Target");
            if (!id || !alvo)
                return;
            const QByteArray chave = QByteArray::fromRawData(id, qsizetype(std::strlen(id)));
            if (procuradas.contains(chave))
                mapa.insert(QByteArray(id), QString::fromUtf8(alvo));
        }
        void fim(const char*) { }
        void texto(const char*, int) { }
    };

    // The sheet list: each sheet's name and relationship id (UTF-8), in
    // document order, handed to `aceitar` as the part is parsed; false ends
    // the part.
    template <class Aceitar> struct Folhas {
        Aceitar& aceitar;
        Xml& analisador;

        void inicio(const char* nome, const char** atributos)
        {
            if (!Xml::eh(Xml::local(nome), "sheet"))
                return;
            const char* nomeFolha = atributo(atributos, "name");
            if (!nomeFolha)
                return;
            for (int i = 0; atributos[i]; i += 2) {
                const char* a = atributos[i];
                const size_t n = std::strlen(a);
                if (Xml::eh(a, "id") || (n >= 3 && Xml::eh(a + n - 3, ":id"))) {
                    if (!aceitar(QString::fromUtf8(nomeFolha), QByteArray(atributos[i + 1])))
                        analisador.parar();
                    return;
                }
            }
        }
        void fim(const char*) { }
        void texto(const char*, int) { }
    };

    template <class H>
    void analisarParte(
        const QByteArray& arquivo, const ZipLeve::Local& local, H& handler, Xml::Trabalho* trabalho)
    {
        Xml analisador(trabalho);
        analisador.eventos(handler);
        alimentarTudo(analisador, arquivo, local);
    }

} // namespace

std::optional<int> coluna(QStringView referencia)
{
    qint64 n = 0;
    qsizetype i = 0;
    for (; i < referencia.size(); ++i) {
        const char16_t c = referencia[i].unicode();
        if (c < u'A' || c > u'Z')
            break;
        n = n * 26 + (c - u'A' + 1);
        if (n > ultimaColuna + 1)
            return std::nullopt;
    }
    if (i == 0)
        return std::nullopt;
    return int(n - 1);
}

QStringList lerTextosCompartilhados(const QByteArray& xml)
{
    ColetorTextos coletor;
    Xml analisador;
    analisador.eventos(coletor);
    alimentarTudo(analisador, xml);
    QStringList textos;
    textos.reserve(qsizetype(coletor.quantos()));
    for (qint64 i = 0; i < coletor.quantos(); ++i)
        textos.append(coletor.item(i));
    return textos;
}

QList<Linha> lerFolha(const QByteArray& xml, const QStringList& textos)
{
    QList<Linha> linhas;
    const Livro::Destino destino = [&](Linha&& l) {
        linhas.append(std::move(l));
        return true;
    };
    TextosEmLista fonte(textos);
    Xml analisador;
    Folha folha(fonte, destino, analisador, nullptr);
    analisador.eventos(folha);
    alimentarTudo(analisador, xml);
    return linhas;
}

struct Livro::Estado {
    QByteArray arquivo;
    ZipLeve::Indice indice;
    std::optional<Limites> limites;
    Xml::Trabalho trabalho;
    QStringList nomes;
    QStringList partes;
    std::unique_ptr<detalhe::TextosDoLivro> textos; // created by the first sheet read

    Xml::Trabalho* medido() { return limites ? &trabalho : nullptr; }
};

Livro::Livro(std::unique_ptr<Estado> estado) : m(std::move(estado))
{
}
Livro::~Livro() = default;
Livro::Livro(Livro&&) noexcept = default;
Livro& Livro::operator=(Livro&&) noexcept = default;

Resultado<Livro, ZipLeve::Erro> Livro::abrir(const QByteArray& arquivo, std::optional<Limites> limites)
{
    // Parts up to 8 MiB together stay decoded from the check: a real
    // statement's few hundred KB are then inflated once.
    auto indice = ZipLeve::indice(
        arquivo,
        [](const QString& nome) {
            return nome.startsWith(u"xl/") && (nome.endsWith(u".xml") || nome.endsWith(u".rels"));
        },
        8 << 20);
    if (!indice)
        return falha(indice.erro());
    auto e = std::make_unique<Estado>();
    e->arquivo = arquivo;
    e->indice = std::move(indice).valor();
    e->limites = limites;
    if (limites) {
        e->trabalho.maxBytes = limites->bytesXml;
        e->trabalho.maxElementos = limites->elementos;
        e->trabalho.maxCaracteres = limites->caracteres;
    }

    const auto livro = e->indice.constFind(QStringLiteral("xl/workbook.xml"));
    if (livro == e->indice.cend())
        return falha(ZipLeve::Erro::naoSuportado);

    // The sheet list first, then only the relationships it names: a
    // relationships part of a million entries costs its parsing alone.
    bool demais = false;
    QList<std::pair<QString, QByteArray>> listadas; // name, relationship id
    auto aceitar = [&](QString nome, QByteArray rid) {
        if (limites && listadas.size() >= limites->abas) {
            demais = true;
            return false;
        }
        listadas.append({ std::move(nome), std::move(rid) });
        return true;
    };
    {
        Xml analisador(e->medido());
        Folhas<decltype(aceitar)> folhas { aceitar, analisador };
        analisador.eventos(folhas);
        alimentarTudo(analisador, arquivo, *livro);
    }
    if (e->trabalho.excedido || demais)
        return falha(ZipLeve::Erro::grandeDemais);

    QSet<QByteArray> procuradas;
    for (const auto& [nome, rid] : listadas)
        procuradas.insert(rid);
    Relacoes relacoes { procuradas, {} };
    const auto rels = e->indice.constFind(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (rels != e->indice.cend())
        analisarParte(arquivo, *rels, relacoes, e->medido());
    if (e->trabalho.excedido)
        return falha(ZipLeve::Erro::grandeDemais);

    // A sheet is kept when its relationship names a part the archive holds.
    for (const auto& [nome, rid] : listadas) {
        const auto alvo = relacoes.mapa.constFind(rid);
        if (alvo == relacoes.mapa.cend())
            continue;
        QString caminho = alvo->startsWith(u'/') ? alvo->mid(1) : QStringLiteral("xl/") + *alvo;
        if (!e->indice.contains(caminho))
            continue;
        e->nomes.append(nome);
        e->partes.append(std::move(caminho));
    }
    return Livro(std::move(e));
}

const QStringList& Livro::nomes() const
{
    return m->nomes;
}

const QString& Livro::parte(qsizetype aba) const
{
    return m->partes.at(aba);
}

Status<ZipLeve::Erro> Livro::ler(qsizetype aba, const Destino& destino)
{
    if (m->trabalho.excedido)
        return falha(ZipLeve::Erro::grandeDemais);
    if (!m->textos) {
        const auto parte = m->indice.constFind(QStringLiteral("xl/sharedStrings.xml"));
        m->textos = std::make_unique<detalhe::TextosDoLivro>(
            m->arquivo, parte != m->indice.cend() ? &*parte : nullptr, m->medido());
    }
    Xml analisador(m->medido());
    Folha folha(*m->textos, destino, analisador, m->medido());
    analisador.eventos(folha);
    alimentarTudo(analisador, m->arquivo, m->indice.value(m->partes.at(aba)));
    if (m->trabalho.excedido)
        return falha(ZipLeve::Erro::grandeDemais);
    return Vazio {};
}

Resultado<QList<Aba>, ZipLeve::Erro> abas(const QByteArray& arquivo)
{
    auto aberto = Livro::abrir(arquivo);
    if (!aberto)
        return falha(aberto.erro());
    Livro& livro = aberto.valor();

    // A part named by many sheets is parsed once: a hostile workbook could
    // list one large part thousands of times.
    QHash<QString, QList<Linha>> porParte;
    QList<Aba> saida;
    for (qsizetype i = 0; i < livro.nomes().size(); ++i) {
        auto lida = porParte.find(livro.parte(i));
        if (lida == porParte.end()) {
            QList<Linha> linhas;
            (void)livro.ler(i, [&](Linha&& l) {
                linhas.append(std::move(l));
                return true;
            });
            lida = porParte.insert(livro.parte(i), std::move(linhas));
        }
        saida.append(Aba { livro.nomes().at(i), *lida });
    }
    return saida;
}

} // namespace PlanilhaXLSX
