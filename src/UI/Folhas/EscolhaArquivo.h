#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;
class QWidget;

// The statement file dialog, behind an interface tests replace.
class EscolhaArquivo {
public:
    virtual ~EscolhaArquivo() = default;
    // Asks for one statement file over `sobre` (window-modal, never blocking
    // the event loop); `escolhido` runs with its path, or never when the
    // user cancels.
    virtual void escolher(QWidget* sobre, std::function<void(const QString& caminho)> escolhido) = 0;
};

// The desktop's own file dialog, opened with `open()`.
class EscolhaArquivoSistema final : public EscolhaArquivo {
public:
    void escolher(QWidget* sobre, std::function<void(const QString& caminho)> escolhido) override;
};

// Takes a statement file dropped on a widget: one local `.xlsx` or `.csv`
// file; anything else is not accepted (the pointer shows it).
class AlvoSoltarExtrato final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlvoSoltarExtrato)

public:
    // Watches `alvo` (and lets it accept drops) for its life.
    AlvoSoltarExtrato(QWidget* alvo, std::function<void(const QString& caminho)> soltou);

    // The dropped file's path when the drop is one it takes.
    static std::optional<QString> arquivo(const QMimeData& dados);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    std::function<void(const QString&)> m_soltou;
};
