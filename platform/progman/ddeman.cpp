#include "progman/ddeman.h"

#include "win16/ansi.h"

namespace {
std::function<void(const std::string&, bool)> gObserver;
}

void SetDdeExecuteObserver(std::function<void(const std::string&, bool)> observer) {
    gObserver = std::move(observer);
}

TDdeClientConv::TDdeClientConv(TComponent* AOwner) : TComponent(AOwner) {}
TDdeClientConv::~TDdeClientConv() = default;

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic) {
    CloseLink();
    service_ = service;
    topic_ = topic;
    return connectMode_ == ddeAutomatic ? OpenLink() : true;
}

bool TDdeClientConv::OpenLink() {
    if (session_) return true;
    if (!win16::SameTextAscii(service_, "ProgMan")) return false;
    if (!topic_.empty() && !win16::SameTextAscii(topic_, "PROGMAN")) return false;
    session_ = std::make_unique<progman::Session>();
    return true;
}

void TDdeClientConv::CloseLink() {
    session_.reset();
}

bool TDdeClientConv::ExecuteMacro(const char* cmd, bool) {
    const std::string text = cmd ? cmd : "";
    const bool delivered = session_ && session_->Execute(text);
    if (gObserver) gObserver(text, delivered);
    return delivered;
}
