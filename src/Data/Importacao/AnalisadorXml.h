#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <expat.h>
#include <limits>

// Streaming XML through expat for the spreadsheet reader. Namespace
// processing off (names arrive as written, prefixes included), no external
// entity is ever loaded, entity expansion and the parser's own memory are
// bounded. A part that stops being well-formed ends the parse; what the
// handler collected until then stays.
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

    explicit AnalisadorXml(Trabalho* trabalho = nullptr);
    ~AnalisadorXml();
    Q_DISABLE_COPY_MOVE(AnalisadorXml)

    // `h` receives inicio(nome, atributos), fim(nome) and texto(dados, n),
    // all UTF-8; attributes come as name, value, ..., nullptr.
    template <class H> void eventos(H& h)
    {
        m_handler = &h;
        XML_SetUserData(m_p, this);
        XML_SetElementHandler(m_p, &inicio<H>, &fim<H>);
        XML_SetCharacterDataHandler(m_p, &texto<H>);
    }

    // Parses the next piece of the part (`ultimo` for the last). False once
    // the parse has ended: finished, malformed, stopped or over the bounds.
    bool alimentar(QByteArrayView pedaco, bool ultimo);
    // The same with a piece that `encher(destino, espaco)` writes straight
    // into the parser's buffer, answering how many bytes; 0 is the end.
    template <class Encher> bool alimentarCom(Encher&& encher)
    {
        constexpr int espaco = 64 * 1024;
        if (!m_ativo)
            return false;
        void* destino = XML_GetBuffer(m_p, espaco);
        if (!destino) {
            m_ativo = false;
            return false;
        }
        const qint64 n = encher(static_cast<char*>(destino), qint64(espaco));
        return analisarBuffer(int(n));
    }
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
    bool contarElemento();
    bool analisarBuffer(int n);

    template <class H> static void XMLCALL inicio(void* u, const XML_Char* nome, const XML_Char** atributos)
    {
        auto* a = static_cast<AnalisadorXml*>(u);
        if (a->m_ativo && a->contarElemento())
            static_cast<H*>(a->m_handler)->inicio(nome, atributos);
    }
    template <class H> static void XMLCALL fim(void* u, const XML_Char* nome)
    {
        auto* a = static_cast<AnalisadorXml*>(u);
        if (a->m_ativo)
            static_cast<H*>(a->m_handler)->fim(nome);
    }
    template <class H> static void XMLCALL texto(void* u, const XML_Char* s, int n)
    {
        auto* a = static_cast<AnalisadorXml*>(u);
        if (a->m_ativo)
            static_cast<H*>(a->m_handler)->texto(s, n);
    }

    XML_Parser m_p = nullptr;
    void* m_handler = nullptr;
    Trabalho* m_trabalho;
    bool m_ativo = true;
};
