#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The installation's own settings in the manager database: the single `config` row (proxy, remembered
// login) and the remembered logins of `login_hist`. Passwords are handed in and out in clear and stored
// sealed (SecretStore). CNPJs are stored as their letters and digits.
struct TConfigInstalacao {
    QString ProxyServidor;
    int ProxyPorta = 0;
    bool ProxyAtivo = false;
    bool LoginHistorico = false;
    bool LoginHistoricoSenha = false;
    QString LoginUsuario;
    QString LoginSenha;
};

// The settings dialog's port field: "abc" or an empty text is port 0.
int PortaDoTexto(const QString& texto);

class InstallationSettings {
public:
    explicit InstallationSettings(QSqlDatabase gerenciador);

    // The `config` row (defaults when there is none).
    TConfigInstalacao Ler() const;

    // The settings dialog's OK: writes proxy and history flags (appending the row when there is none).
    // History on without passwords forgets the remembered passwords; history off forgets every
    // remembered login and the last user.
    void GravarConfiguracoes(const TConfigInstalacao& c);

    // The remembered CNPJs for the user field's drop-down, in order.
    QStringList CNPJsLembrados() const;
    // The remembered password of a CNPJ, empty when none.
    QString SenhaLembrada(const QString& cnpj) const;

    // After a factory list or a user refresh: remembers the login when the history is on, with the
    // password only when passwords are remembered too. Errors are ignored: remembering is a convenience.
    void LembrarLogin(const QString& cnpj, const QString& senha);

    // After a password change: every remembered copy of this CNPJ's password becomes the new one.
    void SenhaAlterada(const QString& cnpj, const QString& novaSenha);

    // Re-saves sealed any password an earlier version left in clear.
    void ProtegerSenhasAntigas();

private:
    QSqlDatabase FDb;
};
