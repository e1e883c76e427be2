// The core's module, built by emscripten (web/CMakeLists.txt): the factory
// and what the module it makes exports (src/web/bindings.cpp). The page
// instantiates the wasm itself, from a module it compiled already.
declare module "armorchance-core" {
  export interface CoreModule {
    HEAPU8: Uint8Array;
    _ac_message_format?: () => number;
    _ac_session_new(): number;
    _ac_input(session: number, size: number): number;
    _ac_call(session: number, call: number): number;
    _ac_output(session: number): number;
  }
  const factory: (settings: {
    instantiateWasm(
      imports: WebAssembly.Imports,
      received: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void,
    ): object;
  }) => Promise<CoreModule>;
  export default factory;
}
