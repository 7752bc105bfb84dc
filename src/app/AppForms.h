#pragma once
// The windows of the application shell that the dispatcher and the start-up open through
// the form registry.
class TdmEffector;

// The "Setup Menu", modal; its buttons call the dispatcher's operations.
struct SetupMenuRequest {
  static constexpr const char* kForm = "TfmSetup";
  TdmEffector& effector;
};

// The "Communications Menu", modal; its buttons call the dispatcher's operations.
struct CommMenuRequest {
  static constexpr const char* kForm = "TfrmCommMenu";
  TdmEffector& effector;
};
