#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <expat.h>
#include <functional>
#include <limits>
#include <memory>

// Streaming XML for the spreadsheet reader. Namespace processing off (names
// arrive as written, prefixes included), no external entity is ever loaded,
// entity expansion and the parser's own memory are bounded. A part that
// stops being well-formed ends the parse; what the handler collected until
// then stays.
//
// The parts a spreadsheet program writes use a small, regular form of XML:
// a scanner of our own reads that form several times faster than expat.
// Whatever it is not sure of (a DOCTYPE, comments, CDATA, an encoding other
// than UTF-8, a malformed or very long token, deep nesting, the end of the
// part inside the root) sends the part to expat, which reads it again from
// the start and passes over the events the handler already had: the handler
// sees the same events either way.
class AnalisadorXml final {
public:
    // What the parses of one reading may cost together. Past a bound the
    // parse in course stops and `excedido` stays set.
    struct Trabalho {
        qint64 maxBytes = std::numeric_limits<qint64>::max();
        qint64 maxElementos = std::numeric_limits<qint64>::max();
        qint64 maxCaracteres = std::numeric_limits<qint64>::max();
        qint64 bytes = 0;
        qint64 elementos = 0;
        qint64 caracteres = 0; // of texts decoded for the caller, counted by the handlers
        bool excedido = false;

        // Whether a text of `bytes` UTF-8 bytes may still be decoded: it
        // takes at least one UTF-16 unit per three bytes.
        bool cabe(qint64 bytesUtf8)
        {
            if (caracteres + bytesUtf8 / 3 > maxCaracteres)
                excedido = true;
            return !excedido;
        }
        void contar(qint64 unidades)
        {
            caracteres += unidades;
            if (caracteres > maxCaracteres)
                excedido = true;
        }
    };

    // `expat` parses with expat alone (benchmarks, tests that compare).
    enum class Modo { rapido, expat };

    explicit AnalisadorXml(Trabalho* trabalho = nullptr, Modo modo = Modo::rapido);
    ~AnalisadorXml();
    Q_DISABLE_COPY_MOVE(AnalisadorXml)

    // `h` receives inicio(nome, atributos), fim(nome) and texto(dados, n),
    // all UTF-8; attributes come as name, value, ..., nullptr.
    template <class H> void eventos(H& h)
    {
        m_handler = &h;
        m_inicio = &inicio<H>;
        m_fim = &fim<H>;
        m_texto = &texto<H>;
        if (m_p)
            ligarExpat();
    }

    // Where the part's bytes come from: `encher(destino, espaco)` writes the
    // next ones and answers how many (0 at the end); `reiniciar` goes back
    // to the start of the part, for expat to read it again.
    using Encher = std::function<qint64(char* destino, qint64 espaco)>;
    void fonte(Encher encher, std::function<void()> reiniciar);
    // Parses the next piece of the part. False once the parse has ended:
    // finished, malformed, stopped or over the bounds.
    bool avancar();
    // From a handler: no further event reaches it.
    void parar();
    bool ativo() const { return m_ativo; }

    // Element names are compared without their namespace prefix.
    static const char* local(const char* nome)
    {
        const char* l = nome;
        for (const char* p = nome; *p; ++p)
            if (*p == ':')
                l = p + 1;
        return l;
    }
    // Whether a name is exactly the literal: stops at the first difference,
    // so a shorter name is never read past its end.
    template <size_t N> static bool eh(const char* nome, const char (&literal)[N])
    {
        for (size_t i = 0; i < N; ++i)
            if (nome[i] != literal[i])
                return false;
        return true;
    }

private:
    struct Rapido;
    enum class Passo { mais, fim, desistir };

    bool contarElemento();
    bool contarBytes(qint64 n);
    bool criarExpat();
    void ligarExpat();
    bool avancarExpat();
    bool avancarRapido();
    void recorrerAoExpat();
    Passo escanear();
    Passo prologo();
    Passo token();

    // Events reach the handler through these, from expat and from the
    // scanner alike. After a hand-over, expat's first `m_pular` element
    // events, and the text before them, were already delivered.
    template <class H> static void XMLCALL inicio(void* u, const XML_Char* nome, const XML_Char** atributos)
    {
        auto* a = static_cast<AnalisadorXml*>(u);
        if (!a->m_ativo)
            return;
        if (a->m_pular > 0) {
            --a->m_pular;
            return;
        }
        ++a->m_entregues;
        if (a->contarElemento())
            static_cast<H*>(a->m_handler)->inicio(nome, atributos);
    }
    template <class H> static void XMLCALL fim(void* u, const XML_Char* nome)
    {
        auto* a = static_cast<AnalisadorXml*>(u);
        if (!a->m_ativo)
            return;
        if (a->m_pular > 0) {
            --a->m_pular;
            return;
        }
        ++a->m_entregues;
        static_cast<H*>(a->m_handler)->fim(nome);
    }
    template <class H> static void XMLCALL texto(void* u, const XML_Char* s, int n)
    {
        auto* a = static_cast<AnalisadorXml*>(u);
        if (a->m_ativo && a->m_pular == 0)
            static_cast<H*>(a->m_handler)->texto(s, n);
    }

    XML_Parser m_p = nullptr;
    void* m_handler = nullptr;
    XML_StartElementHandler m_inicio = nullptr;
    XML_EndElementHandler m_fim = nullptr;
    XML_CharacterDataHandler m_texto = nullptr;
    Trabalho* m_trabalho;
    Encher m_encher;
    std::function<void()> m_reiniciar;
    std::unique_ptr<Rapido> m_rapido; // null once expat reads the part
    qint64 m_entregues = 0; // element events the handler had
    qint64 m_pular = 0;
    bool m_ativo = true;
};
