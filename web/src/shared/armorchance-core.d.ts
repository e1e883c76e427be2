// The core's module, built by emscripten (web/CMakeLists.txt). The page
// instantiates the wasm itself, from a module it compiled already.
declare module "armorchance-core" {
  const factory: (settings: {
    instantiateWasm(
      imports: WebAssembly.Imports,
      received: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void,
    ): object;
  }) => Promise<unknown>;
  export default factory;
}
