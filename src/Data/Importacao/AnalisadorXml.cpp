// Debian's expat is built with DTD support, which brings the entity
// expansion bounds; its header declares them only when told so.
#ifndef XML_DTD
#define XML_DTD 1
#endif
#include "Importacao/AnalisadorXml.h"

#include <QStringDecoder>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Everything expat holds on this thread, all its parsers together: a part
// with a huge name, attribute, nesting or set of distinct names ends with
// "no memory" instead of growing without bound.
constexpr size_t limiteMemoria = 16u << 20;
constexpr size_t cabecalho = alignof(std::max_align_t);
thread_local size_t emUso = 0;

void* reservar(size_t n)
{
    if (n > limiteMemoria - emUso)
        return nullptr;
    auto* b = static_cast<char*>(std::malloc(n + cabecalho));
    if (!b)
        return nullptr;
    std::memcpy(b, &n, sizeof n);
    emUso += n;
    return b + cabecalho;
}

void liberar(void* p)
{
    if (!p)
        return;
    char* b = static_cast<char*>(p) - cabecalho;
    size_t n;
    std::memcpy(&n, b, sizeof n);
    emUso -= n;
    std::free(b);
}

void* realocar(void* p, size_t n)
{
    if (!p)
        return reservar(n);
    char* b = static_cast<char*>(p) - cabecalho;
    size_t antes;
    std::memcpy(&antes, b, sizeof antes);
    if (n > antes && n - antes > limiteMemoria - emUso)
        return nullptr;
    auto* novo = static_cast<char*>(std::realloc(b, n + cabecalho));
    if (!novo)
        return nullptr;
    std::memcpy(novo, &n, sizeof n);
    emUso = emUso - antes + n;
    return novo + cabecalho;
}

const XML_Memory_Handling_Suite memoria { reservar, realocar, liberar };

// Encodings expat does not know itself: single-byte ones, byte by byte
// through Qt's decoders, as the parser Qt offers would read them.
int XMLCALL codificacao(void*, const XML_Char* nome, XML_Encoding* info)
{
    QStringDecoder decodificador(nome);
    if (!decodificador.isValid())
        return XML_STATUS_ERROR;
    for (int b = 0; b < 256; ++b) {
        const char c = char(b);
        const QString s = decodificador.decode(QByteArrayView(&c, 1));
        decodificador.resetState();
        const bool um = s.size() == 1 && !s[0].isSurrogate() && s[0] != QChar::ReplacementCharacter;
        info->map[b] = um ? s[0].unicode() : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

// Bounds of the scanner: past them the part goes to expat, whose own
// memory bound then holds.
namespace {

constexpr qint64 pedacoXml = 64 * 1024;
constexpr qsizetype maiorToken = 256 * 1024; // a text run or a tag
constexpr qsizetype maiorProfundidade = 1000;
constexpr int maisAtributos = 64;

bool inicioDeNomeXml(uchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool deNomeXml(uchar c)
{
    return inicioDeNomeXml(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Length of the UTF-8 sequence of one character XML allows, starting at
// `p`; 0 when it is anything else or runs past `e`.
int tamanhoUtf8(const uchar* p, const uchar* e)
{
    const auto seguinte = [](uchar c) { return c >= 0x80 && c <= 0xBF; };
    const uchar b0 = p[0];
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return e - p >= 2 && seguinte(p[1]) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (e - p < 3 || !seguinte(p[1]) || !seguinte(p[2]))
            return 0;
        if (b0 == 0xE0 && p[1] < 0xA0)
            return 0; // overlong
        if (b0 == 0xED && p[1] >= 0xA0)
            return 0; // surrogate
        if (b0 == 0xEF && p[1] == 0xBF && p[2] >= 0xBE)
            return 0; // U+FFFE, U+FFFF
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (e - p < 4 || !seguinte(p[1]) || !seguinte(p[2]) || !seguinte(p[3]))
            return 0;
        if (b0 == 0xF0 && p[1] < 0x90)
            return 0;
        if (b0 == 0xF4 && p[1] >= 0x90)
            return 0;
        return 4;
    }
    return 0;
}

void anexarUtf8(std::string& saida, char32_t c)
{
    if (c < 0x80) {
        saida += char(c);
    } else if (c < 0x800) {
        saida += char(0xC0 | (c >> 6));
        saida += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        saida += char(0xE0 | (c >> 12));
        saida += char(0x80 | ((c >> 6) & 0x3F));
        saida += char(0x80 | (c & 0x3F));
    } else {
        saida += char(0xF0 | (c >> 18));
        saida += char(0x80 | ((c >> 12) & 0x3F));
        saida += char(0x80 | ((c >> 6) & 0x3F));
        saida += char(0x80 | (c & 0x3F));
    }
}

// A reference after '&' up to `e`: appends what it stands for and answers
// where it ends, or null for one the scanner leaves to expat. Character
// references below space are left to expat too.
const uchar* referenciaXml(const uchar* p, const uchar* e, std::string& saida)
{
    const uchar* pv = static_cast<const uchar*>(std::memchr(p, ';', size_t(std::min<qint64>(e - p, 12))));
    if (!pv)
        return nullptr;
    const auto eh = [&](const char* nome) {
        const size_t n = std::strlen(nome);
        return size_t(pv - p) == n && std::memcmp(p, nome, n) == 0;
    };
    if (eh("lt"))
        saida += '<';
    else if (eh("gt"))
        saida += '>';
    else if (eh("amp"))
        saida += '&';
    else if (eh("quot"))
        saida += '"';
    else if (eh("apos"))
        saida += '\'';
    else if (*p == '#') {
        const bool hex = pv - p > 1 && p[1] == 'x';
        const uchar* d = p + (hex ? 2 : 1);
        if (d == pv || pv - d > 8)
            return nullptr;
        char32_t c = 0;
        for (; d < pv; ++d) {
            int v;
            if (*d >= '0' && *d <= '9')
                v = *d - '0';
            else if (hex && *d >= 'a' && *d <= 'f')
                v = *d - 'a' + 10;
            else if (hex && *d >= 'A' && *d <= 'F')
                v = *d - 'A' + 10;
            else
                return nullptr;
            c = c * (hex ? 16 : 10) + char32_t(v);
        }
        const bool permitido
            = (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!permitido)
            return nullptr;
        anexarUtf8(saida, c);
    } else {
        return nullptr;
    }
    return pv + 1;
}

// Checks text or an attribute value in [p, e) the way expat would accept
// it and decodes its references into `saida`; false to leave it to expat.
// `decodificado` tells whether `saida` holds the text (it held references).
bool conteudoXml(const uchar* p, const uchar* e, bool atributo, std::string& saida, bool& decodificado)
{
    decodificado = false;
    const uchar* copiado = p;
    while (p < e) {
        const uchar c = *p;
        if (c >= 0x20 && c < 0x80 && c != '&' && c != ']' && c != '<') {
            ++p;
            continue;
        }
        if (c == '\n' || c == '\t') {
            // Attribute values turn these into spaces: left to expat.
            if (atributo)
                return false;
            ++p;
        } else if (c == ']') {
            if (!atributo && e - p >= 3 && p[1] == ']' && p[2] == '>')
                return false;
            ++p;
        } else if (c == '&') {
            if (!decodificado) {
                saida.clear();
                decodificado = true;
            }
            saida.append(reinterpret_cast<const char*>(copiado), size_t(p - copiado));
            const uchar* depois = referenciaXml(p + 1, e, saida);
            if (!depois)
                return false;
            p = copiado = depois;
        } else if (c >= 0x80) {
            const int n = tamanhoUtf8(p, e);
            if (!n)
                return false;
            p += n;
        } else {
            return false; // '<', carriage return, other control characters
        }
    }
    if (decodificado)
        saida.append(reinterpret_cast<const char*>(copiado), size_t(p - copiado));
    return true;
}

const uchar* fimDoNome(const uchar* p, const uchar* e)
{
    if (p == e || !inicioDeNomeXml(*p))
        return p;
    ++p;
    while (p < e && deNomeXml(*p))
        ++p;
    return p;
}

// The first `c` in [p, e), or null. Texts and values between tags are a
// few bytes: a plain loop first, the library's search past those.
uchar* acharByte(uchar* p, uchar* e, uchar c)
{
    for (int i = 0; i < 32 && p < e; ++i, ++p)
        if (*p == c)
            return p;
    return p < e ? static_cast<uchar*>(std::memchr(p, c, size_t(e - p))) : nullptr;
}

bool brancoXml(uchar c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

struct AnalisadorXml::Rapido {
    std::vector<char> buf;
    qsizetype inicio = 0; // first byte not yet consumed
    qsizetype fim = 0; // end of the bytes read
    bool ultimo = false; // the source has ended
    bool comecou = false; // past the XML declaration
    bool dentro = false; // inside the root element
    std::string pilha; // open element names, each ending in a zero
    std::vector<qsizetype> topos; // where each starts in `pilha`
    std::string tag; // the current tag's decoded attribute values, zero-ended
    // At most `maisAtributos` attributes: fixed lists, no allocation per tag.
    struct Lista {
        std::array<qsizetype, 2 * maisAtributos + 1> itens;
        size_t n = 0;
        void clear() { n = 0; }
        void push_back(qsizetype v) { itens[n++] = v; }
        size_t size() const { return n; }
        qsizetype operator[](size_t i) const { return itens[i]; }
        const qsizetype* begin() const { return itens.data(); }
        const qsizetype* end() const { return itens.data() + n; }
    };
    Lista posicoes;
    Lista zeros; // where the current tag's names and values end
    std::vector<const char*> atributos;
    std::string texto; // a text run's decoded form
    std::string valor;
};

AnalisadorXml::AnalisadorXml(Trabalho* trabalho, Modo modo) : m_trabalho(trabalho)
{
    if (modo == Modo::rapido)
        m_rapido = std::make_unique<Rapido>();
    else if (!criarExpat())
        m_ativo = false;
}

AnalisadorXml::~AnalisadorXml()
{
    if (m_p)
        XML_ParserFree(m_p);
}

bool AnalisadorXml::criarExpat()
{
    m_p = XML_ParserCreate_MM(nullptr, &memoria, nullptr);
    if (!m_p)
        return false;
    // No external entity handler: expat then never loads one. Internal
    // entities may add at most half of the part again once it passes 64 KiB.
    XML_SetParamEntityParsing(m_p, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(m_p, 64u << 10);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_p, 1.5f);
    XML_SetUnknownEncodingHandler(m_p, &codificacao, nullptr);
    if (m_handler)
        ligarExpat();
    return true;
}

void AnalisadorXml::ligarExpat()
{
    XML_SetUserData(m_p, this);
    XML_SetElementHandler(m_p, m_inicio, m_fim);
    XML_SetCharacterDataHandler(m_p, m_texto);
}

void AnalisadorXml::fonte(Encher encher, std::function<void()> reiniciar)
{
    m_encher = std::move(encher);
    m_reiniciar = std::move(reiniciar);
}

bool AnalisadorXml::contarBytes(qint64 n)
{
    if (!m_trabalho)
        return true;
    m_trabalho->bytes += n;
    if (m_trabalho->bytes <= m_trabalho->maxBytes)
        return true;
    m_trabalho->excedido = true;
    m_ativo = false;
    return false;
}

bool AnalisadorXml::avancar()
{
    if (!m_ativo || !m_encher)
        return false;
    return m_rapido ? avancarRapido() : avancarExpat();
}

bool AnalisadorXml::avancarExpat()
{
    void* destino = XML_GetBuffer(m_p, int(pedacoXml));
    if (!destino) {
        m_ativo = false;
        return false;
    }
    const qint64 n = m_encher(static_cast<char*>(destino), pedacoXml);
    if (!contarBytes(n))
        return false;
    if (XML_ParseBuffer(m_p, int(n), n == 0) != XML_STATUS_OK || n == 0)
        m_ativo = false;
    return m_ativo;
}

bool AnalisadorXml::avancarRapido()
{
    Rapido& r = *m_rapido;
    if (r.inicio > 0 && r.buf.size() - size_t(r.fim) < size_t(pedacoXml)) {
        std::memmove(r.buf.data(), r.buf.data() + r.inicio, size_t(r.fim - r.inicio));
        r.fim -= r.inicio;
        r.inicio = 0;
    }
    if (r.buf.size() - size_t(r.fim) < size_t(pedacoXml))
        r.buf.resize(size_t(r.fim + pedacoXml));
    const qint64 n = m_encher(r.buf.data() + r.fim, pedacoXml);
    if (!contarBytes(n))
        return false;
    r.fim += n;
    r.ultimo = n == 0;
    switch (escanear()) {
    case Passo::fim:
        m_ativo = false;
        break;
    case Passo::desistir:
        recorrerAoExpat();
        break;
    case Passo::mais:
        break;
    }
    return m_ativo;
}

void AnalisadorXml::recorrerAoExpat()
{
    m_rapido.reset();
    if (!criarExpat() || !m_reiniciar) {
        m_ativo = false;
        return;
    }
    m_pular = m_entregues;
    m_reiniciar();
}

void AnalisadorXml::parar()
{
    if (!m_ativo)
        return;
    m_ativo = false;
    if (m_p)
        XML_StopParser(m_p, XML_FALSE);
}

bool AnalisadorXml::contarElemento()
{
    if (!m_trabalho)
        return true;
    if (++m_trabalho->elementos <= m_trabalho->maxElementos)
        return true;
    m_trabalho->excedido = true;
    parar();
    return false;
}

AnalisadorXml::Passo AnalisadorXml::escanear()
{
    Rapido& r = *m_rapido;
    if (!r.comecou) {
        const Passo p = prologo();
        if (p != Passo::fim)
            return p;
        r.comecou = true;
    }
    while (m_ativo) {
        const Passo p = token();
        if (p != Passo::fim)
            return p;
        if (r.topos.empty())
            return Passo::fim; // the root has ended: what follows is not read
    }
    return Passo::fim;
}

// The byte-order mark and the XML declaration, when they are in the usual
// form, then the blanks before the root.
AnalisadorXml::Passo AnalisadorXml::prologo()
{
    Rapido& r = *m_rapido;
    const auto* p = reinterpret_cast<const uchar*>(r.buf.data() + r.inicio);
    const auto* e = reinterpret_cast<const uchar*>(r.buf.data() + r.fim);
    if (e - p < 256 && !r.ultimo)
        return Passo::mais;
    if (e - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        p += 3;
    if (e - p >= 5 && std::memcmp(p, "<?xml", 5) == 0) {
        const uchar* fimDecl = nullptr;
        for (const uchar* q = p; q + 1 < e && q - p < 256; ++q) {
            if (q[0] == '?' && q[1] == '>') {
                fimDecl = q;
                break;
            }
        }
        if (!fimDecl)
            return Passo::desistir;
        // version, then optionally encoding (UTF-8) and standalone, in order.
        const uchar* q = p + 5;
        const auto pseudo = [&](const char* nomeAtr, QByteArrayView& valor) {
            const uchar* s = q;
            if (s == fimDecl || !brancoXml(*s))
                return false;
            while (s < fimDecl && brancoXml(*s))
                ++s;
            const size_t n = std::strlen(nomeAtr);
            if (size_t(fimDecl - s) < n || std::memcmp(s, nomeAtr, n) != 0)
                return false;
            s += n;
            while (s < fimDecl && brancoXml(*s))
                ++s;
            if (s == fimDecl || *s != '=')
                return false;
            ++s;
            while (s < fimDecl && brancoXml(*s))
                ++s;
            if (s == fimDecl || (*s != '"' && *s != '\''))
                return false;
            const uchar aspa = *s++;
            const uchar* v = s;
            while (s < fimDecl && *s != aspa)
                ++s;
            if (s == fimDecl)
                return false;
            valor = QByteArrayView(v, s - v);
            q = s + 1;
            return true;
        };
        QByteArrayView valor;
        if (!pseudo("version", valor) || valor != "1.0")
            return Passo::desistir;
        if (pseudo("encoding", valor) && valor.compare("UTF-8", Qt::CaseInsensitive) != 0)
            return Passo::desistir;
        if (pseudo("standalone", valor) && valor != "yes" && valor != "no")
            return Passo::desistir;
        while (q < fimDecl && brancoXml(*q))
            ++q;
        if (q != fimDecl)
            return Passo::desistir;
        p = fimDecl + 2;
    }
    while (p < e && brancoXml(*p))
        ++p;
    // The root must follow: anything else (a DOCTYPE, a comment, an
    // encoding mark of UTF-16) goes to expat.
    if (e - p < 2 || p[0] != '<' || !inicioDeNomeXml(p[1]))
        return Passo::desistir;
    r.inicio = reinterpret_cast<const char*>(p) - r.buf.data();
    return Passo::fim;
}

// One text run and the tag after it. `fim` once both went to the handler,
// `mais` when the bytes end before the tag does. Names and values are handed
// over in place: once the tag is whole, the byte after each becomes a zero
// (those bytes are never scanned again; a part handed to expat is read
// again from its source).
AnalisadorXml::Passo AnalisadorXml::token()
{
    Rapido& r = *m_rapido;
    auto* base = reinterpret_cast<uchar*>(r.buf.data());
    uchar* p = base + r.inicio;
    uchar* e = base + r.fim;
    const auto faltam = [&](const uchar* desde) {
        if (r.ultimo || e - desde > maiorToken)
            return Passo::desistir;
        return Passo::mais;
    };

    auto* lt = acharByte(p, e, '<');
    if (!lt || e - lt < 2)
        return faltam(p);
    uchar* q = lt + 1;
    const bool fecha = *q == '/';
    if (fecha)
        ++q;
    uchar* const inicioNome = q;
    uchar* const fimNome = const_cast<uchar*>(fimDoNome(q, e));
    if (fimNome == e)
        return faltam(p);
    if (fimNome == q)
        return Passo::desistir; // a comment, CDATA, an instruction, or malformed

    bool vazio = false;
    q = fimNome;
    r.posicoes.clear(); // attribute name, value, ...: offsets in the buffer, or
                        // past its end into `tag` for a decoded value
    r.tag.clear();
    Rapido::Lista& zeros = r.zeros;
    zeros.clear();
    zeros.push_back(fimNome - base);
    if (fecha) {
        while (q < e && brancoXml(*q))
            ++q;
        if (q == e)
            return faltam(p);
        if (*q != '>')
            return Passo::desistir;
        ++q;
        const size_t n = size_t(fimNome - inicioNome);
        if (r.topos.empty() || r.pilha.size() - size_t(r.topos.back()) - 1 != n
            || std::memcmp(r.pilha.data() + r.topos.back(), inicioNome, n) != 0)
            return Passo::desistir;
    } else {
        for (;;) {
            const uchar* antes = q;
            while (q < e && brancoXml(*q))
                ++q;
            if (q == e)
                return faltam(p);
            if (*q == '>') {
                ++q;
                break;
            }
            if (*q == '/') {
                if (e - q < 2)
                    return faltam(p);
                if (q[1] != '>')
                    return Passo::desistir;
                q += 2;
                vazio = true;
                break;
            }
            if (q == antes || r.posicoes.size() >= size_t(2 * maisAtributos))
                return Passo::desistir;
            uchar* const nomeAtr = q;
            uchar* const fimAtr = const_cast<uchar*>(fimDoNome(q, e));
            if (fimAtr == e)
                return faltam(p);
            if (fimAtr == q)
                return Passo::desistir;
            q = fimAtr;
            while (q < e && brancoXml(*q))
                ++q;
            if (q == e)
                return faltam(p);
            if (*q != '=')
                return Passo::desistir;
            ++q;
            while (q < e && brancoXml(*q))
                ++q;
            if (q == e)
                return faltam(p);
            if (*q != '"' && *q != '\'')
                return Passo::desistir;
            const uchar aspa = *q++;
            auto* fecho = acharByte(q, e, aspa);
            if (!fecho)
                return faltam(p);
            bool decodificado;
            if (!conteudoXml(q, fecho, true, r.valor, decodificado))
                return Passo::desistir;
            r.posicoes.push_back(nomeAtr - base);
            zeros.push_back(fimAtr - base);
            if (decodificado) {
                r.posicoes.push_back(-1 - qsizetype(r.tag.size()));
                r.tag += r.valor;
                r.tag += '\0';
            } else {
                r.posicoes.push_back(q - base);
                zeros.push_back(fecho - base);
            }
            q = fecho + 1;
        }
        if (!vazio && qsizetype(r.topos.size()) >= maiorProfundidade)
            return Passo::desistir;
    }

    // The text before the tag: inside the root it is the handler's; before
    // the root there is none, `prologo` having skipped the blanks.
    const char* texto = nullptr;
    qsizetype tamanhoTexto = 0;
    if (lt > p) {
        if (r.topos.empty())
            return Passo::desistir;
        bool decodificado;
        if (!conteudoXml(p, lt, false, r.texto, decodificado))
            return Passo::desistir;
        texto = decodificado ? r.texto.data() : reinterpret_cast<const char*>(p);
        tamanhoTexto = decodificado ? qsizetype(r.texto.size()) : qsizetype(lt - p);
    }

    // The tag is whole and well-formed up to its attributes' names.
    for (const qsizetype z : zeros)
        base[z] = '\0';
    const auto texto_ = [&](qsizetype pos) {
        return pos >= 0 ? reinterpret_cast<const char*>(base + pos) : r.tag.data() + (-1 - pos);
    };
    if (!fecha) {
        // A name given twice is an error expat reports.
        for (size_t i = 0; i < r.posicoes.size(); i += 2)
            for (size_t j = i + 2; j < r.posicoes.size(); j += 2)
                if (std::strcmp(texto_(r.posicoes[i]), texto_(r.posicoes[j])) == 0)
                    return Passo::desistir;
    }

    r.inicio = q - base;
    if (tamanhoTexto > 0)
        m_texto(this, texto, int(tamanhoTexto));
    if (!m_ativo)
        return Passo::fim;
    if (fecha) {
        m_fim(this, r.pilha.data() + r.topos.back());
        r.pilha.resize(size_t(r.topos.back()));
        r.topos.pop_back();
        return Passo::fim;
    }
    r.atributos.clear();
    for (const qsizetype pos : r.posicoes)
        r.atributos.push_back(texto_(pos));
    r.atributos.push_back(nullptr);
    const char* nomeElemento = reinterpret_cast<const char*>(inicioNome);
    m_inicio(this, nomeElemento, r.atributos.data());
    if (!m_ativo)
        return Passo::fim;
    if (vazio) {
        m_fim(this, nomeElemento);
        return Passo::fim;
    }
    r.topos.push_back(qsizetype(r.pilha.size()));
    r.pilha.append(nomeElemento, size_t(fimNome - inicioNome));
    r.pilha += '\0';
    return Passo::fim;
}
