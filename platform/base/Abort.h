#pragma once
// The silent abort: stops an operation without a message. Every slot, action and event
// handler that can meet it runs its body through GuardEvent, so no exception ever
// crosses Qt's event dispatch.
#include <exception>
#include <functional>

class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void Abort();

// Runs body; a silent abort ends it quietly, any other error is shown in the error box.
// Returns false when the body did not complete.
bool GuardEvent(const std::function<void()>& body);

// What GuardEvent does with what a body threw: nothing for the silent abort; any other error
// goes to the log and the error box. The application's guard (GuardedApplication) uses it
// for whatever reaches Qt's event dispatch.
void ShowCaughtError(const std::exception_ptr& error);
