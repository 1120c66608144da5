#pragma once

#include <QString>

class OrderModule;
class TPedido;

// The parties and terms an order points to. Setting a record's code looks the record up.

struct TMarca {
    QString Codigo;
    QString Descricao;
};

class TClienteInfo {
public:
    explicit TClienteInfo(OrderModule& dm)
        : FDm(&dm) {}
    int Codigo = 0;
    int CodigoFabrica = 0; // 0 until the factory knows the customer
    QString Nome;
    QString Regiao;
    QString CNPJ;
    TMarca Marca;
    // Opens the customer row (kept by the module for the screens) and fills the record from it.
    void Load(int codigo);
    void Limpar();

private:
    OrderModule* FDm;
};

// A party known by its code and name; a code without a row gives an empty name.
class TNomeInfo {
public:
    virtual ~TNomeInfo() = default;
    int Codigo() const { return FCodigo; }
    void setCodigo(int codigo);
    QString Nome;

protected:
    explicit TNomeInfo(OrderModule& dm)
        : FDm(&dm) {}
    virtual void carregar(int codigo) = 0;
    OrderModule* FDm;

private:
    int FCodigo = 0;
};

class TRepresInfo : public TNomeInfo {
public:
    explicit TRepresInfo(OrderModule& dm)
        : TNomeInfo(dm) {}

protected:
    void carregar(int codigo) override;
};

// Also makes the sub-agent the module's current one, whose standard commissions the order may take.
class TPrepostoInfo : public TNomeInfo {
public:
    explicit TPrepostoInfo(OrderModule& dm)
        : TNomeInfo(dm) {}

protected:
    void carregar(int codigo) override;
};

class TTranspInfo : public TNomeInfo {
public:
    explicit TTranspInfo(OrderModule& dm)
        : TNomeInfo(dm) {}

protected:
    void carregar(int codigo) override;
};

// The customer that receives the goods of a triangular invoice (a local customer key).
class TNFTriangularInfo : public TNomeInfo {
public:
    explicit TNFTriangularInfo(OrderModule& dm)
        : TNomeInfo(dm) {}
    int CodigoFabrica = 0;

protected:
    void carregar(int codigo) override;
};

// The order's price table: setting the code opens it (with its product prices) in the module.
class TTabelaPrecoInfo {
public:
    explicit TTabelaPrecoInfo(OrderModule& dm)
        : FDm(&dm) {}
    TTabelaPrecoInfo(const TTabelaPrecoInfo&) = delete;
    TTabelaPrecoInfo& operator=(const TTabelaPrecoInfo&) = delete;

    int Codigo() const { return FCodigo; }
    void setCodigo(int codigo);
    QString Descricao;
    bool AlterarComissao = false;

private:
    OrderModule* FDm;
    int FCodigo = 0;
};

// The order's payment term: setting the code opens it with the order's price table and removes the
// order's installments.
class TPrazoPagtoInfo {
public:
    TPrazoPagtoInfo(OrderModule& dm, TPedido& dono)
        : FDm(&dm)
        , FDono(&dono) {}
    TPrazoPagtoInfo(const TPrazoPagtoInfo&) = delete;
    TPrazoPagtoInfo& operator=(const TPrazoPagtoInfo&) = delete;

    int Codigo() const { return FCodigo; }
    void setCodigo(int codigo);
    QString Descricao;

private:
    OrderModule* FDm;
    TPedido* FDono;
    int FCodigo = 0;
};
