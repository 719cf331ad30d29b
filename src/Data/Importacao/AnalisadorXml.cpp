// Debian's expat is built with DTD support, which brings the entity
// expansion bounds; its header declares them only when told so.
#ifndef XML_DTD
#define XML_DTD 1
#endif
#include "Importacao/AnalisadorXml.h"

#include <QStringDecoder>

#include <cstdlib>
#include <cstring>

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

AnalisadorXml::AnalisadorXml(Trabalho* trabalho) : m_trabalho(trabalho)
{
    m_p = XML_ParserCreate_MM(nullptr, &memoria, nullptr);
    if (!m_p) {
        m_ativo = false;
        return;
    }
    // No external entity handler: expat then never loads one. Internal
    // entities may add at most half of the part again once it passes 64 KiB.
    XML_SetParamEntityParsing(m_p, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(m_p, 64u << 10);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_p, 1.5f);
    XML_SetUnknownEncodingHandler(m_p, &codificacao, nullptr);
}

AnalisadorXml::~AnalisadorXml()
{
    if (m_p)
        XML_ParserFree(m_p);
}

bool AnalisadorXml::alimentar(QByteArrayView pedaco, bool ultimo)
{
    if (!m_ativo)
        return false;
    if (m_trabalho) {
        m_trabalho->bytes += pedaco.size();
        if (m_trabalho->bytes > m_trabalho->maxBytes) {
            m_trabalho->excedido = true;
            m_ativo = false;
            return false;
        }
    }
    // Pieces are at most 64 KiB (one ZIP read), far below INT_MAX.
    if (XML_Parse(m_p, pedaco.data(), int(pedaco.size()), ultimo) != XML_STATUS_OK || ultimo)
        m_ativo = false;
    return m_ativo;
}

bool AnalisadorXml::analisarBuffer(int n)
{
    if (m_trabalho) {
        m_trabalho->bytes += n;
        if (m_trabalho->bytes > m_trabalho->maxBytes) {
            m_trabalho->excedido = true;
            m_ativo = false;
            return false;
        }
    }
    if (XML_ParseBuffer(m_p, n, n == 0) != XML_STATUS_OK || n == 0)
        m_ativo = false;
    return m_ativo;
}

void AnalisadorXml::parar()
{
    if (!m_ativo)
        return;
    m_ativo = false;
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
