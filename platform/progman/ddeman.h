#pragma once
// The class library's DDE client conversation. The one server this host offers is Program
// Manager (service "ProgMan", topic empty or "PROGMAN"), whose commands it carries out.

#include "progman/progman.h"

#include "vcl/classes.h"

#include <functional>
#include <memory>
#include <string>

enum TDataMode { ddeAutomatic, ddeManual };

class TDdeClientConv : public TComponent {
public:
    explicit TDdeClientConv(TComponent* AOwner);
    ~TDdeClientConv() override;

    const std::string& DdeService() const { return service_; }
    void SetDdeService(const std::string& service) { service_ = service; }
    const std::string& DdeTopic() const { return topic_; }
    void SetDdeTopic(const std::string& topic) { topic_ = topic; }
    TDataMode ConnectMode() const { return connectMode_; }
    void SetConnectMode(TDataMode mode) { connectMode_ = mode; }

    // Sets service and topic; in automatic mode the link opens at once.
    bool SetLink(const std::string& service, const std::string& topic);
    // True when a server answers the service and topic.
    bool OpenLink();
    void CloseLink();
    bool Connected() const { return session_ != nullptr; }
    // Sends a command string to the server; true when it was delivered and accepted. The
    // server here answers at once, so the wait flag changes nothing.
    bool ExecuteMacro(const char* cmd, bool waitFlg);

private:
    std::string service_;
    std::string topic_;
    TDataMode connectMode_ = ddeAutomatic;
    std::unique_ptr<progman::Session> session_;
};

// Tests: every execute string that reaches a conversation, with its result, in order.
void SetDdeExecuteObserver(std::function<void(const std::string& cmd, bool delivered)> observer);
